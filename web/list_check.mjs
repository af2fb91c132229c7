// The check of "bestlist check", the host tool's own C++ compiled to
// WebAssembly (list_check.wasm): a list brought into the page is judged by
// the very rules the tool applies, and its findings read the same, in
// English or in German.

// compile() gives a promise of the compiled WebAssembly module, asked for
// at the first use. Gives the largest file that can be a list, and the
// check: from a file's bytes to its findings, one line each, and whether
// any is damage (the others name what TESSMORA never reads).
export function listChecker(compile) {
  let module = null;
  const exports = async () => {
    module ??= compile();
    return (await WebAssembly.instantiate(await module, {})).exports;
  };
  return {
    largestFileBytes: async () => (await exports()).largest_file_bytes(),
    check: async (bytes, { german = true } = {}) => {
      const { memory, file_buffer: fileBuffer, check_file: checkFile, damage_found: damageFound } =
        await exports();
      // The buffer may grow the memory, which gives it a new ArrayBuffer.
      const buffer = fileBuffer(bytes.length);
      new Uint8Array(memory.buffer, buffer, bytes.length).set(bytes);
      const start = checkFile(german ? 1 : 0);
      const text = new Uint8Array(memory.buffer);
      const end = text.indexOf(0, start);
      const findings = new TextDecoder().decode(text.subarray(start, end)).split("\n")
        .filter((line) => line !== "");
      return { findings, damaged: damageFound() === 1 };
    },
  };
}
