// Keeps FRUXOLIN.HIG for the page: read from the running DOS while it
// plays, kept in the browser's storage (or, where the browser refuses to
// store anything for the page, only in the page), written into the DOS
// drive at every start, and offered for download as the file itself. The
// download always holds what is kept: the list of the last game of any
// window of this browser.

export const LIST_FILE = "FRUXOLIN.HIG";
export const STORAGE_KEY = "tessmora.FRUXOLIN.HIG";
const RECORD_LENGTH = 40;
const POLL_MILLISECONDS = 250;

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

// The names TESSMORA's save gives the new copy and the old list while it
// replaces the file: while either stands, the save is under way.
const SAVE_NAMES = new Set([".HI$", ".HI~"].map((ending) => LIST_FILE.replace(/\.HIG$/, ending)));
// A read the backend has not answered by then is taken as lost.
const READ_TIMEOUT_MILLISECONDS = 3000;

function withTimeout(promise, milliseconds) {
  let timer;
  const late = new Promise((_resolve, reject) => {
    timer = setTimeout(() => reject(new Error("no answer")), milliseconds);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Reads the list from the DOS drive. The backend never answers a read of
// a file the drive does not hold, and refuses every later read of the
// same name: the drive's tree is asked first, and should the file still
// go between the two calls (a save renames it away for a moment), the
// next read asks for it by another spelling of the same path.
class DriveList {
  constructor(ci) {
    this.ci = ci;
    this.prefix = "";
  }

  // { bytes, saving, files }: the list (null while the drive holds none),
  // whether a save was under way, the names of the drive's files.
  async read() {
    const root = await withTimeout(this.ci.fsTree(), READ_TIMEOUT_MILLISECONDS);
    const files = root.nodes.filter((node) => node.nodes === null).map((node) => node.name);
    const saving = files.some((name) => SAVE_NAMES.has(name.toUpperCase()));
    const file = files.find((name) => name.toUpperCase() === LIST_FILE);
    if (saving || file === undefined) {
      return { bytes: null, saving, files };
    }
    try {
      return { bytes: await withTimeout(this.ci.fsReadFile(this.prefix + file), READ_TIMEOUT_MILLISECONDS),
        saving, files };
    } catch (error) {
      this.prefix += "./";
      throw error;
    }
  }
}

function entriesText(entries) {
  return `${entries} ${entries === 1 ? "Eintrag" : "Einträge"}`;
}

export class BestListKeeper {
  // storage: the browser's storage, or null; links: the download links;
  // status: where the page says what is kept and where; showList(bytes or
  // null) shows the kept list at every change.
  constructor(storage, links, status, showList = () => {}) {
    this.storage = storage;
    this.links = links;
    this.status = status;
    this.showList = showList;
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

  // TESSMORA writes the whole new list beside the old one and then renames
  // it into place: the list on the drive is whole whenever neither of the
  // save's other names stands beside it, and is kept at once. The drive is
  // read now and then, and whenever readSoon() asks (the page does as soon
  // as TESSMORA shows the saved list). onFiles(names) hears the drive's
  // file names at every read. Gives { readSoon, stop }: stop() reads once
  // more and resolves once that read is kept, so that the last game is
  // kept before the drive goes away.
  watch(ci, onFiles = () => {}) {
    const drive = new DriveList(ci);
    const readOnce = async () => {
      try {
        const { bytes, saving, files } = await drive.read();
        onFiles(files);
        if (bytes !== null && !sameBytes(bytes, this.kept)) {
          this.keep(bytes);
        }
        return saving;
      } catch {
        // Read again at the next turn.
        return true;
      }
    };
    // One read at a time; a read asked for meanwhile runs once after it.
    let reading = null;
    let again = false;
    const readSoon = () => {
      if (reading !== null) {
        again = true;
        return reading;
      }
      reading = (async () => {
        do {
          again = false;
          await readOnce();
        } while (again);
        reading = null;
      })();
      return reading;
    };
    const timer = setInterval(readSoon, POLL_MILLISECONDS);
    return {
      readSoon,
      // A save under way is waited for a little: it takes milliseconds.
      stop: async () => {
        clearInterval(timer);
        await reading;
        for (let reads = 0; reads < 10 && await readOnce(); reads++) {
          await new Promise((resolve) => {
            setTimeout(resolve, POLL_MILLISECONDS / 5);
          });
        }
      },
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
    this.showList(this.kept);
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
