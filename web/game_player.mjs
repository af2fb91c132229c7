// One run of the player with TESSMORA in a fresh element: a new game is a
// new run, started from the files given, and ended by the function that
// starting returns.

function twoDigits(number) {
  return String(number).padStart(2, "0");
}

// The engine's DOS clock keeps the time of day but starts on a day in
// 1998; the best list records the date of every game.
function dateBatch(now) {
  const date = `${twoDigits(now.getMonth() + 1)}-${twoDigits(now.getDate())}-${now.getFullYear()}`;
  return { path: "DATUM.BAT", contents: new TextEncoder().encode(`@date ${date}\r\n`) };
}

// onReady(ci) once DOS runs. Gives the function that ends the run.
export function startPlayer(host, bundle, files, onReady) {
  const element = document.createElement("div");
  element.className = "spieler-lauf";
  host.replaceChildren(element);
  const player = window.Dos(element, {
    url: bundle,
    pathPrefix: new URL("emulators/", document.baseURI).href,
    backend: "dosbox",
    backendLocked: true,
    kiosk: true,
    autoStart: true,
    theme: "dark",
    imageRendering: "pixelated",
    renderAspect: "4/3",
    mouseCapture: false,
    // The list is kept by the page, not in the player's archive of changes.
    fsChanges: { local: false },
    initFs: [dateBatch(new Date()), ...files],
    onEvent: (event, ci) => {
      if (event === "ci-ready") {
        onReady(ci);
      }
    },
  });
  return async () => {
    await player.stop();
    element.remove();
  };
}
