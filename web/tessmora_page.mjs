// Starts TESSMORA in the player and connects the page around it: German
// keys by their place, the mouse taken only where TESSMORA uses it, taps
// and buttons for touch screens, full screen, one game at a time in this
// browser, and the best list kept in the browser, shown, brought in, begun
// anew and downloaded.

import { ask } from "./ask_dialog.mjs";
import { BestListKeeper, STORAGE_KEY, pageStorage } from "./best_list_keeper.mjs";
import { FullScreen } from "./full_screen.mjs";
import { GameScreens, TESSMORA_SCREENS } from "./game_screens.mjs";
import { startPlayer } from "./game_player.mjs";
import { listChecker } from "./list_check.mjs";
import { connectListControls } from "./list_controls.mjs";
import { showPlaces } from "./list_table.mjs";
import { OnePlayer } from "./one_player.mjs";
import { pageHint } from "./page_hints.mjs";
import { forwardKeys, pressPlace, watchKeyFocus } from "./physical_keys.mjs";
import { PointerCapture } from "./pointer_capture.mjs";
import { answerRefusedFileStore } from "./refused_file_store.mjs";
import { TouchKeys } from "./touch_keys.mjs";

const START_TIMEOUT_MILLISECONDS = 30000;
// The engine's own start-up text is cleared at once; should no frame say
// so, the picture is shown after this in any case.
const LOADING_AT_MOST_MILLISECONDS = 3000;

const byId = (id) => document.getElementById(id);
const screen = byId("bildschirm");
const loading = byId("laden");
const other = byId("anderes-fenster");
const otherText = byId("anderes-fenster-text");
const takeOverButton = byId("hier-spielen");
const keysAway = byId("tasten-weg");
const hint = byId("maus-hinweis");
const gameMessage = byId("spiel-meldung");
const listMessage = byId("listen-meldung");
const importInput = byId("einlesen");
const gameControls = [byId("vollbild"), byId("neues-spiel"), byId("neue-liste"), importInput];

const storage = pageStorage(window);
const keeper = new BestListKeeper(storage, [byId("herunterladen"), byId("ersetzen-herunterladen")],
    byId("listenstand"), (bytes) => showPlaces(byId("plaetze"), bytes));
// Another window of this browser stored a list: this one offers it too.
window.addEventListener("storage", (event) => {
  if (event.key === STORAGE_KEY || event.key === null) {
    keeper.reload();
  }
});
byId("listen-heimat").hidden = storage === null;
byId("listen-heimat").textContent = `Der Browser bewahrt die Liste für diese Adresse auf, ${location.origin}/. ` +
  "Unter einer anderen Adresse, auch mit einer anderen Nummer nach dem Doppelpunkt, führt er eine eigene.";

const hintState = { screen: "loading", pointer: "free", fullScreen: { on: false, escapeKept: false } };
function showHint(change) {
  Object.assign(hintState, change);
  hint.textContent = pageHint(hintState);
}

// The running player: { ci (once DOS runs), screens, watch, stopPlayer }.
let game = null;
const currentGame = () => game?.ci ?? null;
// Whether a score waits for its name on the screen, and would be lost.
const namePending = () => game?.screens?.screen === "panel";

const fullScreen = new FullScreen(byId("spielfeld"), (state) => showHint({ fullScreen: state }));
forwardKeys(screen, currentGame, () => fullScreen.on());
const pointer = new PointerCapture(screen, currentGame, (state) => showHint({ pointer: state }));
const touchKeys = new TouchKeys(byId("tasten-zum-tippen"), currentGame);
let gameHasKeys = false;
function showKeys() {
  keysAway.hidden = gameHasKeys || currentGame() === null;
  screen.classList.toggle("ohne-tasten", !keysAway.hidden);
}
watchKeyFocus(screen, (hasKeys) => {
  gameHasKeys = hasKeys;
  showKeys();
});
// The list is kept as soon as it is saved; a tab put away or closed is a
// last chance to read it once more, should that save have been a moment
// ago.
for (const [target, type] of [[document, "visibilitychange"], [window, "pagehide"]]) {
  target.addEventListener(type, () => game?.watch?.readSoon());
}

function showScreen(shown) {
  pointer.setMouseUsed(TESSMORA_SCREENS.has(shown));
  // After TESSMORA has ended, a key starts it anew; a tap or a click
  // gives that key on a touch screen.
  pointer.setClickAction(shown === "goodbye" ? () => currentGame() && pressPlace(currentGame(), "Space") : null);
  touchKeys.show(shown);
  showHint({ screen: shown });
  if (shown === "replay") {
    // The list is saved before TESSMORA asks: keep it now.
    game.watch.readSoon();
    gameMessage.replaceChildren();
    listMessage.replaceChildren();
  }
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
  const run = { ci: null, screens: null, watch: null };
  run.timeout = setTimeout(() => {
    loading.textContent = "Das Spiel ließ sich nicht starten. Bitte die Seite neu laden.";
  }, START_TIMEOUT_MILLISECONDS);
  run.stopPlayer = startPlayer(byId("spieler"), screen.dataset.bundle, keeper.startFiles(), (ci) => {
    clearTimeout(run.timeout);
    if (game !== run) {
      return;
    }
    run.ci = ci;
    run.screens = new GameScreens(ci, (shown) => {
      if (game === run) {
        loading.hidden = true;
        showScreen(shown);
      }
    });
    run.watch = keeper.watch(ci, (names) => run.screens.onFiles(names));
    setTimeout(() => run.screens.stopLoading(), LOADING_AT_MOST_MILLISECONDS);
    // The page stays where it is: after an import, say, its message is in view.
    screen.focus({ preventScroll: true });
    showKeys();
  });
  game = run;
  enableControls(true);
  showKeys();
}

// The last game's list is kept before the player goes. Gives whether a
// score that waited for its name was dropped.
async function endGame() {
  const run = game;
  if (run === null) {
    return false;
  }
  const scoreLost = run.screens?.screen === "panel";
  game = null;
  clearTimeout(run.timeout);
  pointer.setMouseUsed(false);
  pointer.setClickAction(null);
  touchKeys.show("loading");
  showHint({ screen: "loading" });
  showKeys();
  await run.watch?.stop();
  await run.stopPlayer();
  return scoreLost;
}

async function replaceList(bytes) {
  await endGame();
  keeper.replace(bytes);
  startGame();
}

const SCORE_DROPPED = "Die Punktzahl der Runde, die auf ihren Namen wartete, wurde nicht eingetragen.";

function showOtherWindow(text) {
  other.hidden = false;
  otherText.textContent = text;
  loading.hidden = true;
  takeOverButton.disabled = false;
  enableControls(false);
  keeper.reload();
}

const onePlayer = new OnePlayer(async () => {
  const scoreLost = await endGame();
  onePlayer.leave(keeper.kept, scoreLost);
  showOtherWindow("Das Spiel läuft jetzt in einem anderen Fenster dieses Browsers. „Hier spielen“ holt es " +
    `zurück.${scoreLost ? ` ${SCORE_DROPPED}` : ""}`);
});

takeOverButton.addEventListener("click", async () => {
  takeOverButton.disabled = true;
  otherText.textContent = "Das andere Fenster hält das Spiel an und bewahrt seine Bestenliste …";
  const given = await onePlayer.takeOver();
  keeper.reload();
  if (given?.list) {
    keeper.keep(given.list);
  }
  startGame();
  gameMessage.textContent = given?.scoreLost ? `Im anderen Fenster wartete eine Punktzahl auf ihren Namen. ` +
    "Sie wurde nicht eingetragen." : "";
});

byId("neues-spiel").addEventListener("click", async () => {
  if (namePending() && !(await ask(byId("verwerfen"), "verwerfen"))) {
    screen.focus({ preventScroll: true });
    return;
  }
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
  namePending,
  input: importInput,
  newListButton: byId("neue-liste"),
  dialog: byId("ersetzen"),
  question: byId("ersetzen-frage"),
  roundNote: byId("ersetzen-runde"),
  message: listMessage,
});

showHint({});
if (storage === null) {
  await answerRefusedFileStore(navigator.storage);
}
if (await onePlayer.tryToPlay() === "busy") {
  showOtherWindow("FRUXOLIN läuft schon in einem anderen Fenster dieses Browsers. Gespielt wird immer nur " +
    "in einem, damit kein Eintrag der Bestenliste verloren geht. „Hier spielen“ beendet das Spiel dort " +
    "(was schon in der Bestenliste steht, bleibt) und setzt es hier fort.");
} else {
  keeper.reload();
  startGame();
}
