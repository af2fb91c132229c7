// Bringing a FRUXOLIN.HIG into the page and beginning a new list. A file
// brought in is checked as "bestlist check" checks it: a damaged one is
// refused with the reasons, and nothing is replaced. What TESSMORA never
// reads (a piece too short for a record, records beyond the tenth) is no
// damage: the file is taken as it is, as TESSMORA would take it, and the
// page says what TESSMORA leaves aside. Before a list with entries is
// replaced, or while a score waits for its name, the page asks, and offers
// the old one for download.

import { ask } from "./ask_dialog.mjs";
import { entryCount } from "./best_list_keeper.mjs";

function withEntries(entries) {
  return `mit ${entries} ${entries === 1 ? "Eintrag" : "Einträgen"}`;
}

// Resolves with whether the player wants the list replaced. A score that
// waits for its name (namePending) is asked about too: the new game that
// follows drops it.
function confirmReplacing(dialog, question, roundNote, keeper, namePending, what) {
  const entries = keeper.entries();
  roundNote.hidden = !namePending;
  if (entries === 0 && !namePending) {
    return Promise.resolve(true);
  }
  question.textContent = entries === 0 ? `${what} ersetzt die jetzige, leere Bestenliste.` :
    `${what} ersetzt die jetzige Bestenliste ${withEntries(entries)}.`;
  return ask(dialog, "ersetzen");
}

// kind: "fehler" (nothing changed), "erfolg" or "hinweis".
function say(message, kind, lead, lines = []) {
  message.className = kind;
  const paragraph = document.createElement("p");
  paragraph.textContent = lead;
  const list = document.createElement("ul");
  for (const line of lines) {
    const item = document.createElement("li");
    item.textContent = line;
    list.append(item);
  }
  message.replaceChildren(paragraph, ...(lines.length > 0 ? [list] : []));
}

// replaceList(bytes or null) puts the new list in place and starts a new
// game with it.
// namePending() says whether a score waits for its name on the screen.
export function connectListControls({ keeper, listCheck, replaceList, namePending, input,
  newListButton, dialog, question, roundNote, message }) {
  input.addEventListener("change", async () => {
    const file = input.files[0];
    // The same file may be chosen again, after it was put right.
    input.value = "";
    if (file === undefined) {
      return;
    }
    const refused = `„${file.name}“ wurde nicht übernommen; die Bestenliste bleibt, wie sie war.`;
    // A file far larger than a list is no list, and is not read.
    if (file.size > await listCheck.largestFileBytes()) {
      say(message, "fehler", `${refused} Mit ${file.size} Bytes ist die Datei keine Bestenliste (die hat 400 Bytes).`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const { findings, damaged } = await listCheck.check(bytes);
    if (damaged) {
      say(message, "fehler", `${refused} Die Prüfung (dieselbe wie „bestlist check“) fand:`, findings);
      return;
    }
    if (!(await confirmReplacing(dialog, question, roundNote, keeper, namePending(),
        `„${file.name}“ ${withEntries(entryCount(bytes))}`))) {
      say(message, "hinweis", `„${file.name}“ wurde nicht übernommen.`);
      return;
    }
    await replaceList(bytes);
    const taken = `„${file.name}“ ist jetzt die Bestenliste; ein neues Spiel hat begonnen.`;
    say(message, "erfolg", findings.length > 0 ? `${taken} Die Datei bleibt, wie sie ist: TESSMORA liest `
      + "nur ihre ersten zehn ganzen Datensätze. Die Prüfung fand:" : taken, findings);
  });

  newListButton.addEventListener("click", async () => {
    if (!(await confirmReplacing(dialog, question, roundNote, keeper, namePending(),
        "Eine neue, leere Liste"))) {
      return;
    }
    await replaceList(null);
    say(message, "erfolg", "Eine neue Bestenliste wurde begonnen; ein neues Spiel hat begonnen.");
  });
}
