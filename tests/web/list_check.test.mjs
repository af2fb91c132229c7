// The page's check of a list brought in is bestlist check's own C++,
// compiled to WebAssembly: for every file it says what the host tool says,
// line for line, and the same in German for the page; what TESSMORA never
// reads is no damage there either. Needs make bestlist's tool and make
// wasm's module.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { listChecker } from "../../web/list_check.mjs";
import { bestList, BLANK_RECORD } from "./best_list_records.mjs";
import { BUILD } from "./test_site.mjs";

const BESTLIST = path.join(BUILD, "bestlist", "tools", "bestlist");
const FOLDER = path.join(BUILD, "web-test", "list-check");
const listCheck = listChecker(() => WebAssembly.compile(fs.readFileSync(path.join(BUILD, "wasm",
    "list_check.wasm"))));

const good = bestList([{ name: "Anna", score: "001234" }, { name: "Jürgen", score: "000999" }]);
const withRecord = (list, number, record) => Buffer.concat([list.subarray(0, 40 * (number - 1)),
  Buffer.from(record, "latin1"), list.subarray(40 * number)]);

const FILES = {
  "a good list": good,
  "an empty file": Buffer.alloc(0),
  "a bad score": withRecord(good, 2, "Bert               21.12.26 18:05 0012a4"),
  "a date and time that never were": withRecord(good, 1, "Anna               29.02.27 24:60 001234"),
  "control bytes and no blanks between the fields": withRecord(good, 3,
      "Ca\x01l\x1b              21.12.26x18:05x001234"),
  "a piece too short for a record": Buffer.concat([good, Buffer.from("Rest")]),
  "records beyond the tenth": Buffer.concat([good, Buffer.from(BLANK_RECORD.repeat(2))]),
  "bytes of the upper half in the name and the score": withRecord(good, 4,
      "\x8e\x99\x9a\xe1               21.12.26 18:05 00\xdb\xdb34"),
  "a lower score above a higher one": bestList([{ name: "Anna", score: "000100" }, { name: "Bert", score: "000500" }]),
  "the largest file that may be a list, all zero bytes": Buffer.alloc(64 * 1024),
};

// The finding lines bestlist check prints, without its closing summary, and
// whether it found damage.
function hostFindings(name, bytes) {
  fs.mkdirSync(FOLDER, { recursive: true });
  const file = path.join(FOLDER, `${name.replaceAll(" ", "-")}.HIG`);
  fs.writeFileSync(file, bytes);
  const run = spawnSync(BESTLIST, ["check", file], { encoding: "utf-8" });
  assert.ok(run.status === 0 || run.status === 1, `bestlist check ended with ${run.status}: ${run.stderr}`);
  const findings = run.stdout.split("\n").filter((line) => line !== "" && !line.startsWith(`${file}:`));
  return { findings, damaged: run.status === 1 };
}

test("the page's check finds in every file what bestlist check finds, in its words", async (t) => {
  for (const [name, bytes] of Object.entries(FILES)) {
    await t.test(name, async () => {
      const expected = hostFindings(name, bytes);
      assert.deepEqual(await listCheck.check(Uint8Array.from(bytes), { german: false }), expected);
      assert.equal(expected.findings.length === 0, name === "a good list" || name === "an empty file");
      const german = await listCheck.check(Uint8Array.from(bytes));
      assert.equal(german.damaged, expected.damaged);
      assert.equal(german.findings.length, expected.findings.length);
      assert.ok(german.findings.every((line) => /^Datens(atz \d+|ätze \d+ bis \d+): /.test(line)), german.findings);
    });
  }
});

// A list TESSMORA saved and that gained a byte: TESSMORA reads its ten
// records and leaves the byte alone, so the page takes it too.
test("a piece too short for a record is no damage, and the page says so in German", async () => {
  const { findings, damaged } = await listCheck.check(Uint8Array.from(Buffer.concat([good, Buffer.from("x")])));
  assert.equal(damaged, false);
  assert.deepEqual(findings,
      ["Datensatz 11: nur 1 Byte, zu kurz für einen Datensatz; TESSMORA liest das nie und lässt es unverändert"]);
  assert.equal(await listCheck.largestFileBytes(), 64 * 1024);
});
