// The places the page's table shows, read from the records' bytes: code
// page 437 decoded, free places as free.

import assert from "node:assert/strict";
import { test } from "node:test";

import { places } from "../../web/list_table.mjs";

const RECORD = 40;

// The record of a name (code page 437 bytes as latin1 text), or a record
// of blanks.
function record(name, stamp = "21.12.26 18:05 001234") {
  return Buffer.from(name === "" ? " ".repeat(RECORD) : `${name.padEnd(18)} ${stamp}`, "latin1");
}

test("each record's fields, decoded from code page 437; blank, missing or cut records are free", async (t) => {
  const cases = [
    { what: "umlauts and ß", bytes: record("J\x81rgen \x99zt\xe1 \x8e"),
      fields: ["Jürgen Öztß Ä", "21.12.26", "18:05", "001234"] },
    { what: "box and control glyphs", bytes: record("\xc9\xcd\xbb\x01\x7f\xff", "01.01.99 00:00 999999"),
      fields: ["╔═╗☺⌂", "01.01.99", "00:00", "999999"] },
    { what: "a name of blanks", bytes: record(" ".repeat(18), "21.12.26 18:05 000001"),
      fields: ["", "21.12.26", "18:05", "000001"] },
    { what: "a record of blanks", bytes: record(""), fields: null },
    { what: "a record cut short", bytes: record("Anna").subarray(0, RECORD - 1), fields: null },
  ];
  for (const { what, bytes, fields } of cases) {
    await t.test(what, () => {
      const shown = places(Buffer.concat([record("Erste", "21.12.26 18:05 009999"), bytes]));
      assert.equal(shown.length, 10);
      assert.deepEqual(shown[0], ["Erste", "21.12.26", "18:05", "009999"]);
      assert.deepEqual(shown[1], fields);
      assert.deepEqual(shown.slice(2), Array(8).fill(null));
    });
  }
  assert.deepEqual(places(null), Array(10).fill(null));
});
