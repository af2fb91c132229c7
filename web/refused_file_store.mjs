// The player keeps the bundles it fetched, and counts what it keeps, in
// the browser's private file store, and reports on the console when that
// store is refused (site data blocked): twice at every start. Where the
// browser refuses it, the player is given a store that keeps nothing
// instead, which is what the browser grants the page there anyway.

class FileKeepingNothing {
  get kind() {
    return "file";
  }

  async createWritable() {
    return { write: async () => {}, close: async () => {} };
  }

  async getFile() {
    return new Blob([]);
  }
}

class FolderKeepingNothing {
  get kind() {
    return "directory";
  }

  async getDirectoryHandle() {
    return this;
  }

  async getFileHandle(name, { create = false } = {}) {
    if (!create) {
      throw new DOMException(`${name} is not kept`, "NotFoundError");
    }
    return new FileKeepingNothing();
  }

  async removeEntry() {}

  async* entries() {}

  async* values() {}

  async* keys() {}

  [Symbol.asyncIterator]() {
    return this.entries();
  }
}

// Resolves once the player will find a store it may use.
export async function answerRefusedFileStore(storageManager) {
  if (storageManager?.getDirectory === undefined) {
    return;
  }
  try {
    await storageManager.getDirectory();
  } catch {
    const folder = new FolderKeepingNothing();
    storageManager.getDirectory = async () => folder;
  }
}
