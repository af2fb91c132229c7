// The page's keeper of the best list against a drive that answers as the
// DOSBox backend does: a read of a file the drive does not hold never
// settles, and every later read of that name is refused.

import assert from "node:assert/strict";
import { resolveObjectURL } from "node:buffer";
import { test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";

import { BestListKeeper, LIST_FILE, STORAGE_KEY, pageStorage } from "../../web/best_list_keeper.mjs";

const POLLS = 500;
const RECORD = 40;

class BackendDrive {
  constructor() {
    this.files = new Map();
    this.unanswered = new Set();
  }

  fsTree() {
    return Promise.resolve({ name: ".", size: null,
      nodes: [...this.files].map(([name, bytes]) => ({ name, nodes: null, size: bytes.length })) });
  }

  // The drive's folder answers to any spelling of its path.
  fsReadFile(spelled) {
    if (this.unanswered.has(spelled)) {
      return Promise.reject(new Error("fsGetFile should not be called twice for same file"));
    }
    const name = spelled.replace(/^(\.\/)+/, "");
    if (!this.files.has(name)) {
      this.unanswered.add(spelled);
      return new Promise(() => {});
    }
    const contents = this.files.get(name);
    return Promise.resolve(Uint8Array.from(typeof contents === "function" ? contents() : contents));
  }
}

class MemoryStorage {
  constructor(items = {}) {
    this.items = new Map(Object.entries(items));
  }

  getItem(key) {
    return this.items.has(key) ? this.items.get(key) : null;
  }

  setItem(key, value) {
    this.items.set(key, value);
  }

  removeItem(key) {
    this.items.delete(key);
  }
}

function downloadLink() {
  return {
    href: "",
    setAttribute(name, value) {
      this[name] = value;
    },
    removeAttribute(name) {
      this[name] = "";
    },
  };
}

function page() {
  return { link: downloadLink(), status: { textContent: "" } };
}

function keeperOn(storage, shown = page()) {
  return new BestListKeeper(storage, [shown.link], shown.status);
}

function bestList(names) {
  const records = names.map((name) => `${name.padEnd(18)} 21.12.26 18:05 001234`);
  return Uint8Array.from(Buffer.from(records.join("").padEnd(10 * RECORD), "latin1"));
}

async function offered(link) {
  return new Uint8Array(await resolveObjectURL(link.href).arrayBuffer());
}

test("the list is kept once TESSMORA has written it, though the page watched before", async () => {
  const drive = new BackendDrive();
  const storage = new MemoryStorage();
  const { link, status } = page();
  const keeper = keeperOn(storage, { link, status });
  assert.deepEqual(keeper.startFiles(), []);
  assert.equal(status.textContent, "Noch keine Bestenliste: sie entsteht mit dem ersten Spiel.");

  const { stop } = keeper.watch(drive);
  await sleep(3 * POLLS);
  const list = bestList(["Anna", "Bernd"]);
  drive.files.set(LIST_FILE, list);
  await sleep(3 * POLLS);
  await stop();

  assert.deepEqual(drive.unanswered, new Set());
  assert.deepEqual(keeperOn(storage).startFiles(),
      [{ path: LIST_FILE, contents: list }]);
  assert.deepEqual(await offered(link), list);
  assert.equal(link["aria-disabled"], "false");
  assert.equal(status.textContent, "Die Bestenliste hat 2 Einträge und bleibt in diesem Browser gespeichert.");
});

test("a list is not taken while the save's copy or the old list stands beside it", async (t) => {
  const old = bestList(["Anna"]);
  const saved = bestList(["Bert", "Anna"]);
  for (const [what, during] of [["the copy written", { "FRUXOLIN.HI$": saved, [LIST_FILE]: old.subarray(0, RECORD) }],
    ["the old list renamed", { "FRUXOLIN.HI~": old, [LIST_FILE]: saved.subarray(0, RECORD) }]]) {
    await t.test(what, async () => {
      const drive = new BackendDrive();
      const keeper = keeperOn(new MemoryStorage({ [STORAGE_KEY]: Buffer.from(old).toString("base64") }));
      for (const [name, bytes] of Object.entries(during)) {
        drive.files.set(name, bytes);
      }
      const { stop } = keeper.watch(drive);
      await sleep(3 * POLLS);
      assert.deepEqual(keeper.startFiles(), [{ path: LIST_FILE, contents: old }]);
      drive.files = new Map([[LIST_FILE, saved]]);
      await stop();
      assert.deepEqual(keeper.startFiles(), [{ path: LIST_FILE, contents: saved }]);
    });
  }
});

test("a list read the moment TESSMORA shows it is kept, and a read lost in a save is asked again", async () => {
  const drive = new BackendDrive();
  const storage = new MemoryStorage();
  const keeper = keeperOn(storage);
  const { readSoon, stop } = keeper.watch(drive);
  // The tree still names the list, but the save renames it away before
  // the read arrives.
  const tree = drive.fsTree.bind(drive);
  let renamedAway = true;
  drive.fsTree = async () => {
    const root = await tree();
    if (renamedAway) {
      drive.files.delete(LIST_FILE);
    }
    return root;
  };
  drive.files.set(LIST_FILE, bestList(["Anna"]));
  await readSoon();
  renamedAway = false;
  drive.files.set(LIST_FILE, bestList(["Anna"]));
  const asked = Date.now();
  await readSoon();
  assert.ok(Date.now() - asked < POLLS / 2, "the second read waited for the next turn");
  assert.deepEqual(keeperOn(storage).startFiles(), [{ path: LIST_FILE, contents: bestList(["Anna"]) }]);
  assert.deepEqual(drive.unanswered, new Set([LIST_FILE]));
  await stop();
});

test("what the browser kept goes back to the drive and to the download", async (t) => {
  const list = bestList(["Zoë", "Jürgen"]);
  const cases = [
    { stored: Buffer.from(list).toString("base64"), files: [{ path: LIST_FILE, contents: list }],
      status: "Die Bestenliste hat 2 Einträge und bleibt in diesem Browser gespeichert." },
    { stored: Buffer.from(bestList([])).toString("base64"),
      files: [{ path: LIST_FILE, contents: bestList([]) }], status: "Die Bestenliste ist noch leer." },
    { stored: "not base64 !", files: [],
      status: "Noch keine Bestenliste: sie entsteht mit dem ersten Spiel." },
  ];
  for (const { stored, files, status } of cases) {
    await t.test(stored.slice(0, 12), async () => {
      const shown = page();
      const keeper = keeperOn(new MemoryStorage({ [STORAGE_KEY]: stored }), shown);
      assert.deepEqual(keeper.startFiles(), files);
      assert.equal(shown.status.textContent, status);
      if (files.length > 0) {
        assert.deepEqual(await offered(shown.link), files[0].contents);
      }
    });
  }
});

test("a browser that refuses storage: the page keeps the list itself and says it lasts while open", async (t) => {
  const refusing = {
    "window.localStorage throws": { get localStorage() {
      throw new Error("SecurityError");
    } },
  };
  assert.equal(pageStorage(refusing["window.localStorage throws"]), null);
  const quotaFull = new MemoryStorage();
  quotaFull.setItem = () => {
    throw new Error("QuotaExceededError");
  };
  for (const [what, storage] of [["no storage at all", null], ["every write refused", quotaFull]]) {
    await t.test(what, async () => {
      const drive = new BackendDrive();
      const { link, status } = page();
      const keeper = keeperOn(storage, { link, status });
      const list = bestList(["Anna"]);
      drive.files.set(LIST_FILE, list);
      const { stop } = keeper.watch(drive);
      await sleep(3 * POLLS);
      await stop();
      assert.equal(status.textContent, "Die Bestenliste hat 1 Eintrag. Dieser Browser speichert für diese " +
        "Seite nichts: die Bestenliste gilt nur, solange die Seite offen ist. Laden Sie sie herunter, " +
        "um sie zu behalten.");
      assert.deepEqual(await offered(link), list);
      assert.deepEqual(keeper.startFiles(), [{ path: LIST_FILE, contents: list }]);
    });
  }
});

test("a game saved just before the watch stops is kept", async () => {
  const drive = new BackendDrive();
  const storage = new MemoryStorage();
  const keeper = keeperOn(storage);
  const { stop } = keeper.watch(drive);
  await sleep(POLLS / 2);
  drive.files.set(LIST_FILE, bestList(["Anna"]));
  await stop();
  assert.deepEqual(keeperOn(storage).startFiles(), [{ path: LIST_FILE, contents: bestList(["Anna"]) }]);
});

test("a list brought in, begun anew or stored by another window is what the drive and the download get",
    async () => {
      const storage = new MemoryStorage();
      const { link, status } = page();
      const keeper = keeperOn(storage, { link, status });
      const brought = bestList(["Zoë"]);
      keeper.replace(brought);
      assert.deepEqual(keeperOn(storage).startFiles(), [{ path: LIST_FILE, contents: brought }]);
      assert.deepEqual(await offered(link), brought);

      keeper.replace(null);
      assert.equal(storage.getItem(STORAGE_KEY), null);
      assert.deepEqual(keeper.startFiles(), []);
      assert.equal(link["aria-disabled"], "true");
      assert.equal(status.textContent, "Noch keine Bestenliste: sie entsteht mit dem ersten Spiel.");

      const other = bestList(["Anna", "Bert"]);
      keeperOn(storage).replace(other);
      keeper.reload();
      assert.deepEqual(keeper.startFiles(), [{ path: LIST_FILE, contents: other }]);
      assert.deepEqual(await offered(link), other);
    });
