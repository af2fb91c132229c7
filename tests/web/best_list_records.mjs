// Best-list records as the tests write and read them: 40 bytes, name (18),
// blank, dd.mm.yy, blank, hh:mm, blank, score (6).

import assert from "node:assert/strict";

import { cp437 } from "./screen_text.mjs";

export const RECORD = 40;
export const BLANK_RECORD = " ".repeat(RECORD);

// A list of entries { name, date, time, score }, in code page 437 bytes,
// with free places after them up to `places` records.
export function bestList(entries, places = 10) {
  const records = entries.map(({ name, date = "21.12.26", time = "18:05", score }) =>
    Buffer.from(cp437(`${name.padEnd(18)} ${date} ${time} ${score}`)));
  const blanks = Array.from({ length: Math.max(0, places - entries.length) }, () => Buffer.from(BLANK_RECORD));
  return Buffer.concat([...records, ...blanks]);
}

// The record holds the name, the score and a date and time between the
// moments a test started and ended.
export function expectRecord(record, name, score, started, ended) {
  const text = Buffer.from(record).toString("latin1");
  assert.equal(text.slice(0, 19), Buffer.from(cp437(name.padEnd(18) + " ")).toString("latin1"));
  assert.equal(text.slice(33), ` ${score}`);
  const stamp = (moment) => `${String(moment.getDate()).padStart(2, "0")}.` +
    `${String(moment.getMonth() + 1).padStart(2, "0")}.${String(moment.getFullYear() % 100).padStart(2, "0")}`;
  assert.ok([stamp(started), stamp(ended)].includes(text.slice(19, 27)), text);
  const [hours, minutes] = text.slice(28, 33).split(":").map(Number);
  const minute = new Date(started);
  minute.setHours(hours, minutes, 0, 0);
  assert.ok(minute >= new Date(started.getTime() - 60000) && minute <= ended, text);
}

// The names of the entries of a list, in their order, free places left out.
export function namesIn(list) {
  const names = [];
  for (let start = 0; start + RECORD <= list.length; start += RECORD) {
    const record = Buffer.from(list.subarray(start, start + RECORD)).toString("latin1");
    if (record !== BLANK_RECORD) {
      names.push(record.slice(0, 18).trimEnd());
    }
  }
  return names;
}
