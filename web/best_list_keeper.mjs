// Keeps FRUXOLIN.HIG for the page: read from the running DOS while it
// plays, kept in the browser's storage (or, where the browser refuses to
// store anything for the page, only in the page), written into the DOS
// drive at every start, and offered for download as the file itself. The
// download always holds what is kept: the list of the last game of any
// window of this browser.

export const LIST_FILE = "FRUXOLIN.HIG";
export const STORAGE_KEY = "tessmora.FRUXOLIN.HIG";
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
export function entryCount(bytes) {
  let entries = 0;
  for (let start = 0; start + RECORD_LENGTH <= (bytes?.length ?? 0); start += RECORD_LENGTH) {
    if (bytes.subarray(start, start + RECORD_LENGTH).some((byte) => byte !== 0x20)) {
      entries += 1;
    }
  }
  return entries;
}

// The browser's storage for the page, or null where it refuses it: with
// site data blocked, even reading window.localStorage throws.
export function pageStorage(window) {
  try {
    const storage = window.localStorage;
    storage.getItem(STORAGE_KEY);
    return storage;
  } catch {
    return null;
  }
}

// The list as the DOS drive holds it, or null before TESSMORA has made it.
// The backend never answers a read of a file the drive does not hold, and
// refuses every later read of that name: the drive's tree is asked first.
async function readList(ci) {
  const root = await ci.fsTree();
  const file = root.nodes.find((node) => node.nodes === null && node.name.toUpperCase() === LIST_FILE);
  return file === undefined ? null : ci.fsReadFile(file.name);
}

function entriesText(entries) {
  return `${entries} ${entries === 1 ? "Eintrag" : "Einträge"}`;
}

export class BestListKeeper {
  // storage: the browser's storage, or null; links: the download links;
  // status: where the page says what is kept and where.
  constructor(storage, links, status) {
    this.storage = storage;
    this.links = links;
    this.status = status;
    this.storageFailed = storage === null;
    this.kept = this.readStorage();
    this.offer();
  }

  readStorage() {
    const text = this.storage?.getItem(STORAGE_KEY) ?? null;
    if (text === null) {
      return null;
    }
    try {
      return fromBase64(text);
    } catch {
      return null;
    }
  }

  // What another window of this browser stored: the list is the same for
  // all of them.
  reload() {
    if (!this.storageFailed) {
      this.kept = this.readStorage();
      this.offer();
    }
  }

  // The files the DOS drive starts with: copies, as the player hands their
  // bytes over to its worker and they are gone from the page then.
  startFiles() {
    return this.kept === null ? [] : [{ path: LIST_FILE, contents: this.kept.slice() }];
  }

  entries() {
    return entryCount(this.kept);
  }

  // TESSMORA rewrites the file after every game. A copy is kept once two
  // reads in a row agree, so that a read between two of its writes is
  // never taken for the list. Gives the function that stops watching: it
  // settles once more the way the watch does and then resolves, so that
  // the last game is kept before the drive goes away.
  watch(ci) {
    let lastRead = null;
    const readOnce = async () => {
      const read = await readList(ci);
      const settled = sameBytes(read, lastRead) || (read === null && lastRead === null);
      if (settled && read !== null && !sameBytes(read, this.kept)) {
        this.keep(read);
      }
      lastRead = read;
      return settled;
    };
    // One read at a time: a slow one is never overtaken by the next.
    let reading = Promise.resolve(true);
    const timer = setInterval(() => {
      reading = reading.then(readOnce);
    }, POLL_MILLISECONDS);
    return async () => {
      clearInterval(timer);
      await reading;
      for (let reads = 0; reads < 10 && !(await readOnce()); reads++) {
        await new Promise((resolve) => {
            setTimeout(resolve, POLL_MILLISECONDS / 5);
        });
      }
    };
  }

  // A list brought in or begun anew (null: none until the next game).
  replace(bytes) {
    if (bytes === null) {
      this.kept = null;
      try {
        this.storage?.removeItem(STORAGE_KEY);
      } catch {
        this.storageFailed = true;
      }
      this.offer();
    } else {
      this.keep(bytes);
    }
  }

  keep(bytes) {
    this.kept = bytes;
    try {
      this.storage?.setItem(STORAGE_KEY, toBase64(bytes));
    } catch {
      this.storageFailed = true;
    }
    this.offer();
  }

  offer() {
    const old = this.links[0].href;
    if (old.startsWith("blob:")) {
      URL.revokeObjectURL(old);
    }
    const href = this.kept === null ? null :
      URL.createObjectURL(new Blob([this.kept], { type: "application/octet-stream" }));
    for (const link of this.links) {
      if (href === null) {
        link.removeAttribute("href");
      } else {
        link.href = href;
      }
      link.setAttribute("aria-disabled", String(href === null));
    }
    const entries = this.entries();
    const counted = `Die Bestenliste hat ${entriesText(entries)}`;
    if (!this.storageFailed) {
      this.status.textContent = this.kept === null ? "Noch keine Bestenliste: sie entsteht mit dem ersten Spiel." :
        entries === 0 ? "Die Bestenliste ist noch leer." : `${counted} und bleibt in diesem Browser gespeichert.`;
      return;
    }
    const what = this.kept === null ? "Noch keine Bestenliste." :
      entries === 0 ? "Die Bestenliste ist noch leer." : `${counted}.`;
    this.status.textContent = `${what} Dieser Browser speichert für diese Seite nichts: die Bestenliste ` +
      "gilt nur, solange die Seite offen ist. Laden Sie sie herunter, um sie zu behalten.";
  }
}
