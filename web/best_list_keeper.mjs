// Keeps FRUXOLIN.HIG in the browser's storage: read from the running DOS
// while it plays, written back into the DOS drive at the next start, and
// offered for download as the file itself.

export const LIST_FILE = "FRUXOLIN.HIG";
const STORAGE_KEY = "tessmora.FRUXOLIN.HIG";
const RECORD_LENGTH = 40;
const POLL_MILLISECONDS = 500;

function toBase64(bytes) {
  return btoa(String.fromCharCode(...bytes));
}

function fromBase64(text) {
  return Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
}

// No file (null) equals nothing, not even another null.
function sameBytes(a, b) {
  return a !== null && b !== null && a.length === b.length && a.every((byte, i) => byte === b[i]);
}

// A free place of the list is a record of blanks.
function entryCount(bytes) {
  let entries = 0;
  for (let start = 0; start + RECORD_LENGTH <= bytes.length; start += RECORD_LENGTH) {
    if (bytes.subarray(start, start + RECORD_LENGTH).some((byte) => byte !== 0x20)) {
      entries += 1;
    }
  }
  return entries;
}

// The list as the DOS drive holds it, or null before TESSMORA has made it.
// The backend never answers a read of a file the drive does not hold, and
// refuses every later read of that name: the drive's tree is asked first.
async function readList(ci) {
  const root = await ci.fsTree();
  const file = root.nodes.find((node) => node.nodes === null && node.name.toUpperCase() === LIST_FILE);
  return file === undefined ? null : ci.fsReadFile(file.name);
}

export class BestListKeeper {
  constructor(storage, link, status) {
    this.storage = storage;
    this.link = link;
    this.status = status;
    this.kept = this.readStorage();
    if (this.kept === null) {
      this.status.textContent = "Noch keine Bestenliste: sie entsteht mit dem ersten Spiel.";
    } else {
      this.offer();
    }
  }

  readStorage() {
    const text = this.storage.getItem(STORAGE_KEY);
    if (text === null) {
      return null;
    }
    try {
      return fromBase64(text);
    } catch {
      return null;
    }
  }

  // The files the DOS drive starts with.
  startFiles() {
    return this.kept === null ? [] : [{ path: LIST_FILE, contents: this.kept }];
  }

  // TESSMORA rewrites the file after every game. A copy is kept once two
  // reads in a row agree, so that a read between two of its writes is
  // never taken for the list. Gives the function that stops watching.
  watch(ci) {
    let lastRead = null;
    let busy = false;
    const timer = setInterval(async () => {
      if (busy) {
        return;
      }
      busy = true;
      try {
        const read = await readList(ci);
        if (sameBytes(read, lastRead) && !sameBytes(read, this.kept)) {
          this.keep(read);
        }
        lastRead = read;
      } finally {
        busy = false;
      }
    }, POLL_MILLISECONDS);
    return () => clearInterval(timer);
  }

  keep(bytes) {
    this.kept = bytes;
    try {
      this.storage.setItem(STORAGE_KEY, toBase64(bytes));
      this.offer();
    } catch {
      this.offer();
      this.status.textContent = "Die Bestenliste lässt sich in diesem Browser nicht speichern; " +
        "sie gilt nur, solange die Seite offen ist.";
    }
  }

  offer() {
    if (this.link.href.startsWith("blob:")) {
      URL.revokeObjectURL(this.link.href);
    }
    this.link.href = URL.createObjectURL(new Blob([this.kept], { type: "application/octet-stream" }));
    this.link.setAttribute("aria-disabled", "false");
    const entries = entryCount(this.kept);
    this.status.textContent = entries === 0 ? "Die Bestenliste ist noch leer." :
      `Die Bestenliste hat ${entries} ${entries === 1 ? "Eintrag" : "Einträge"} ` +
      "und bleibt in diesem Browser gespeichert.";
  }
}
