// The ten places of the kept list as a table on the page: place, name,
// date, time and score of each record, a free place (a record of blanks,
// or none in a short file) as free.

import { fromCp437 } from "./cp437.mjs";

const RECORD_LENGTH = 40;
const PLACES = 10;
// Where the fields of a record stand: name (18), date, time, score, each
// after a blank.
const FIELDS = [[0, 18], [19, 27], [28, 33], [34, 40]];
const BLANK = 0x20;

// The fields of place 1..10 as text, or null for a free place.
export function places(bytes) {
  return Array.from({ length: PLACES }, (_, i) => {
    const record = bytes?.subarray(i * RECORD_LENGTH, (i + 1) * RECORD_LENGTH);
    if (record === undefined || record.length < RECORD_LENGTH || record.every((byte) => byte === BLANK)) {
      return null;
    }
    return FIELDS.map(([start, end]) => fromCp437(record.subarray(start, end)).trimEnd());
  });
}

function cell(kind, text) {
  const element = document.createElement(kind);
  element.textContent = text;
  return element;
}

// body: the table's tbody, refilled at every change.
export function showPlaces(body, bytes) {
  body.replaceChildren(...places(bytes).map((fields, i) => {
    const row = document.createElement("tr");
    const place = cell("th", `${i + 1}.`);
    place.scope = "row";
    row.append(place);
    if (fields === null) {
      const free = cell("td", "frei");
      free.colSpan = FIELDS.length;
      free.className = "frei";
      row.append(free);
    } else {
      row.append(...fields.map((field) => cell("td", field)));
    }
    return row;
  }));
}
