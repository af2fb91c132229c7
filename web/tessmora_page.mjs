// Starts TESSMORA in the player and connects the page around it: German
// keys by their place, the captured mouse with its hint, the best list
// kept in the browser.

import { forwardKeys } from "./physical_keys.mjs";
import { capturePointer } from "./pointer_capture.mjs";
import { BestListKeeper } from "./best_list_keeper.mjs";

const START_TIMEOUT_MILLISECONDS = 30000;

const screen = document.getElementById("bildschirm");
const loading = document.getElementById("laden");
const mouseHint = document.getElementById("maus-hinweis");
const keeper = new BestListKeeper(localStorage, document.getElementById("herunterladen"),
    document.getElementById("listenstand"));

function twoDigits(number) {
  return String(number).padStart(2, "0");
}

// The engine's DOS clock keeps the time of day but starts on a day in
// 1998; the best list records the date of every game.
function dateBatch(now) {
  const date = `${twoDigits(now.getMonth() + 1)}-${twoDigits(now.getDate())}-${now.getFullYear()}`;
  return { path: "DATUM.BAT", contents: new TextEncoder().encode(`@date ${date}\r\n`) };
}

const MOUSE_HINTS = {
  free: "Ein Klick ins Bild gibt die Maus an das Spiel.",
  locked: "Die Maus steuert den Pfeil im Spiel. Esc gibt sie wieder frei.",
  refused: "Der Browser gibt die Maus nicht an das Spiel; der Name lässt sich mit der Tastatur eingeben.",
};

function showMouseState(state) {
  screen.classList.toggle("maus-gefangen", state === "locked");
  mouseHint.textContent = MOUSE_HINTS[state];
}

function started(ci) {
  loading.hidden = true;
  forwardKeys(ci, screen);
  capturePointer(screen, ci, showMouseState);
  keeper.watch(ci);
}

const startTimeout = setTimeout(() => {
  loading.textContent = "Das Spiel ließ sich nicht starten. Bitte die Seite neu laden.";
}, START_TIMEOUT_MILLISECONDS);

showMouseState("free");
window.Dos(document.getElementById("spieler"), {
  url: screen.dataset.bundle,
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
  initFs: [dateBatch(new Date()), ...keeper.startFiles()],
  onEvent: (event, ci) => {
    if (event === "ci-ready") {
      clearTimeout(startTimeout);
      started(ci);
    }
  },
});
