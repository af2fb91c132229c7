// The check of "bestlist check", the host tool's own C++ compiled to
// WebAssembly (list_check.wasm): a list brought into the page is judged by
// the very rules the tool applies, and its findings read the same.

// compile() gives a promise of the compiled WebAssembly module, asked for
// at the first check. Gives a function from a file's bytes to its
// findings, one line each (none: no damage).
export function listChecker(compile) {
  let module = null;
  return async (bytes) => {
    module ??= compile();
    const instance = await WebAssembly.instantiate(await module, {});
    const { memory, file_buffer: fileBuffer, check_file: checkFile } = instance.exports;
    new Uint8Array(memory.buffer, fileBuffer(bytes.length), bytes.length).set(bytes);
    const start = checkFile();
    const text = new Uint8Array(memory.buffer);
    const end = text.indexOf(0, start);
    return new TextDecoder().decode(text.subarray(start, end)).split("\n").filter((line) => line !== "");
  };
}
