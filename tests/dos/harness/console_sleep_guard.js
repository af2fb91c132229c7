// DOSBox-X of the emulators package yields to node's event loop by
// suspending the WebAssembly stack in its sleeps. A sleep taken while it
// writes to the console device sometimes kills the machine with
// "unreachable" in device_CON::Write (at the shell's start and at "cls",
// on a busy host: 7 of 18 starts, six at a time on four cores). Such sleeps
// return at once here, without suspending (0 of 18), and count as a
// wake-up: the first sleep outside the console once the package's 24 ms
// since the last wake-up are over takes the pause.
"use strict";

const fs = require("fs");

const UNSUSPENDABLE = ["device_CON::Write(unsigned char const*, unsigned short*)"];

// The indices of those functions in the module, as stack traces name them
// ("wasm-function[7818]"), from the package's symbol file.
function functionIndices(symbolFile) {
    const indices = new Set();
    for (const line of fs.readFileSync(symbolFile, "utf8").split("\n")) {
        const colon = line.indexOf(":");
        if (UNSUSPENDABLE.includes(line.slice(colon + 1))) {
            indices.add(line.slice(0, colon));
        }
    }
    if (indices.size !== UNSUSPENDABLE.length) {
        throw new Error(`${symbolFile} does not name ${UNSUSPENDABLE.join(", ")}`);
    }
    return indices;
}

function calledFrom(indices) {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = Infinity;
    const stack = new Error().stack;
    Error.stackTraceLimit = limit;
    for (const match of stack.matchAll(/wasm-function\[(\d+)\]/g)) {
        if (indices.has(match[1])) {
            return true;
        }
    }
    return false;
}

// The package sets module.sync_sleep, the JavaScript half of every sleep,
// once DOSBox-X runs; this wraps whatever it sets.
function guardConsoleSleeps(module, symbolFile) {
    const indices = functionIndices(symbolFile);
    let sleep;
    Object.defineProperty(module, "sync_sleep", {
        configurable: true,
        get: () => sleep,
        set: (original) => {
            sleep = (wakeUp) => {
                if (!calledFrom(indices)) {
                    original(wakeUp);
                    return;
                }
                // Counted as a wake-up, as one after a real pause is: the
                // package skips the sleeps of the next 24 ms, which would
                // otherwise each come here and take a stack trace.
                module.last_wakeup = Date.now();
                wakeUp();
            };
        },
    });
}

module.exports = { guardConsoleSleeps };
