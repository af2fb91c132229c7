// Starts TESSMORA in the player and connects the page around it: German
// keys by their place, the mouse taken only where TESSMORA uses it, taps,
// full screen, one game at a time in this browser, and the best list kept
// in the browser, brought in, begun anew and downloaded.

import { BestListKeeper, STORAGE_KEY, pageStorage } from "./best_list_keeper.mjs";
import { FullScreen } from "./full_screen.mjs";
import { startPlayer } from "./game_player.mjs";
import { listChecker } from "./list_check.mjs";
import { connectListControls } from "./list_controls.mjs";
import { OnePlayer } from "./one_player.mjs";
import { pageHint } from "./page_hints.mjs";
import { forwardKeys, watchKeyFocus } from "./physical_keys.mjs";
import { PointerCapture } from "./pointer_capture.mjs";

const START_TIMEOUT_MILLISECONDS = 30000;
// TESSMORA's screens are 640×480 graphics; the game and TESSMORA's report
// while it reads the score back are text screens, 400 lines high.
const GRAPHICS_HEIGHT = 480;

const byId = (id) => document.getElementById(id);
const screen = byId("bildschirm");
const loading = byId("laden");
const other = byId("anderes-fenster");
const otherText = byId("anderes-fenster-text");
const takeOverButton = byId("hier-spielen");
const keysAway = byId("tasten-weg");
const hint = byId("maus-hinweis");
const importInput = byId("einlesen");
const gameControls = [byId("vollbild"), byId("neues-spiel"), byId("neue-liste"), importInput];

const storage = pageStorage(window);
const keeper = new BestListKeeper(storage,
    [byId("herunterladen"), byId("ersetzen-herunterladen")], byId("listenstand"));
// Another window of this browser stored a list: this one offers it too.
window.addEventListener("storage", (event) => {
  if (event.key === STORAGE_KEY || event.key === null) {
    keeper.reload();
  }
});
byId("listen-heimat").hidden = storage === null;
byId("listen-heimat").textContent = `Die Liste gehört zur Adresse dieser Seite mit ihrem Port, ${location.origin}: ` +
  "unter einer anderen Adresse oder einem anderen Port führt der Browser eine andere.";

const hintState = { screen: "loading", pointer: "free", fullScreen: { on: false, escapeKept: false } };
function showHint(change) {
  Object.assign(hintState, change);
  hint.textContent = pageHint(hintState);
}

// The running player: { ci (once DOS runs), stopWatching, stopPlayer }.
let game = null;
const currentGame = () => game?.ci ?? null;

forwardKeys(screen, currentGame);
const pointer = new PointerCapture(screen, currentGame, (state) => showHint({ pointer: state }));
const fullScreen = new FullScreen(byId("spielfeld"), (state) => showHint({ fullScreen: state }));
let gameHasKeys = false;
function showKeys() {
  keysAway.hidden = gameHasKeys || game === null;
  screen.classList.toggle("ohne-tasten", !keysAway.hidden);
}
watchKeyFocus(screen, (hasKeys) => {
  gameHasKeys = hasKeys;
  showKeys();
});

function showScreen(height) {
  const tessmora = height === GRAPHICS_HEIGHT;
  pointer.setMouseUsed(tessmora);
  showHint({ screen: tessmora ? "tessmora" : "game" });
}

function enableControls(enabled) {
  for (const control of gameControls) {
    control.disabled = !enabled;
  }
}

function startGame() {
  other.hidden = true;
  loading.textContent = "TESSMORA wird geladen …";
  loading.hidden = false;
  const run = { ci: null, stopWatching: async () => {} };
  run.timeout = setTimeout(() => {
    loading.textContent = "Das Spiel ließ sich nicht starten. Bitte die Seite neu laden.";
  }, START_TIMEOUT_MILLISECONDS);
  run.stopPlayer = startPlayer(byId("spieler"), screen.dataset.bundle, keeper.startFiles(), (ci) => {
    clearTimeout(run.timeout);
    if (game !== run) {
      return;
    }
    run.ci = ci;
    loading.hidden = true;
    run.stopWatching = keeper.watch(ci);
    ci.events().onFrameSize((_width, height) => showScreen(height));
    showScreen(ci.height());
    screen.focus();
    showKeys();
  });
  game = run;
  enableControls(true);
  showKeys();
}

// The last game's list is kept before the player goes.
async function endGame() {
  const run = game;
  if (run === null) {
    return;
  }
  game = null;
  clearTimeout(run.timeout);
  pointer.setMouseUsed(false);
  showHint({ screen: "loading" });
  showKeys();
  await run.stopWatching();
  await run.stopPlayer();
}

async function replaceList(bytes) {
  await endGame();
  keeper.replace(bytes);
  startGame();
}

function showOtherWindow(text) {
  other.hidden = false;
  otherText.textContent = text;
  loading.hidden = true;
  takeOverButton.disabled = false;
  enableControls(false);
  keeper.reload();
}

const onePlayer = new OnePlayer(async () => {
  await endGame();
  onePlayer.leave();
  showOtherWindow("Das Spiel läuft jetzt in einem anderen Fenster dieses Browsers. „Hier spielen“ holt es zurück.");
});

takeOverButton.addEventListener("click", async () => {
  takeOverButton.disabled = true;
  otherText.textContent = "Das andere Fenster hält das Spiel an und bewahrt seine Bestenliste …";
  await onePlayer.takeOver();
  keeper.reload();
  startGame();
});

byId("neues-spiel").addEventListener("click", async () => {
  await endGame();
  startGame();
});
byId("vollbild").addEventListener("click", () => {
  fullScreen.toggle().catch(() => showHint({}));
  screen.focus();
});

connectListControls({
  keeper,
  listCheck: listChecker(() => WebAssembly.compileStreaming(fetch("list_check.wasm"))),
  replaceList,
  input: importInput,
  newListButton: byId("neue-liste"),
  dialog: byId("ersetzen"),
  question: byId("ersetzen-frage"),
  message: byId("listen-meldung"),
});

showHint({});
if (await onePlayer.tryToPlay() === "busy") {
  showOtherWindow("FRUXOLIN läuft schon in einem anderen Fenster dieses Browsers. Gespielt wird immer nur " +
    "in einem, damit kein Eintrag der Bestenliste verloren geht. „Hier spielen“ beendet das Spiel dort " +
    "(was schon in der Bestenliste steht, bleibt) und setzt es hier fort.");
} else {
  keeper.reload();
  startGame();
}
