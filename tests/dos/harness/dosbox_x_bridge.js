// Runs one DOSBox-X machine of the npm package "emulators" (WebAssembly,
// under node) for the Python harness, which talks to it over pipes.
//
// Requests come on stdin, one JSON object a line; each gets one answer on
// the file descriptor given as the argument: a JSON line, followed by
// "bytes" raw bytes when it says so. Anything the emulator prints goes to
// stdout and stderr, the log.
//
//   {"op": "start", "conf": text, "drives": [{"mount", "folder", "fileSizeLimit"}]}
//       host folders the configuration mounts as DOS drives (host_drive.js)
//   {"op": "keys", "codes": [...], "pressed": bool}   GLFW key codes, in order
//   {"op": "mouse", "x": fx, "y": fy}   fractions of the driver's range
//   {"op": "button", "button": n, "pressed": bool}   0 left, 1 right
//   {"op": "fileSizeLimit", "mount", "bytes"}   a new limit for a drive's files
//   {"op": "failReads", "mount", "name"}   every read of that file fails from now on
//   {"op": "frame"}   -> {"width", "height", "number", "age", "bytes"} + RGB rows
//   {"op": "frameState"} -> {"number", "age"}: the last frame's, without it; its
//       age in the machine's own seconds
//   {"op": "status"}  -> {"running"}
//   {"op": "exit"}    ends the machine, then this process
"use strict";

const fs = require("fs");
const path = require("path");
const { mountHostDrive } = require("./host_drive");
const { guardConsoleSleeps } = require("./console_sleep_guard");

const DIST = path.join(__dirname, "..", "..", "..", "node_modules", "emulators", "dist") + path.sep;

require(DIST + "emulators.js");
const emulators = global.emulators;
emulators.pathPrefix = DIST;

const answers = fs.createWriteStream(null, { fd: Number(process.argv[2]) });

function answer(header, payload) {
    answers.write(JSON.stringify(payload ? { ...header, bytes: payload.length } : header) + "\n");
    if (payload) {
        answers.write(payload);
    }
}

// The package's in-process transport, with a hook between loading the
// WebAssembly module and starting DOSBox-X: the drive must be mounted
// before the configuration's autoexec runs.
async function startTransport(sessionId, beforeMain, onServerMessage) {
    const wasm = await (await emulators.wasmModules()).dosboxx();
    const early = [];
    let handler = (name, props) => early.push([name, props]);
    const module = {
        postMessage: (name, props) => {
            onServerMessage(name, props);
            handler(name, props);
        },
    };
    const transport = {
        sessionId,
        sendMessageToServer: (name, props) => module.messageHandler({ data: { name, props } }),
        initMessageHandler: (newHandler) => {
            handler = newHandler;
            for (const [name, props] of early.splice(0)) {
                handler(name, props);
            }
        },
        net: null,
    };
    await wasm.instantiate(module);
    guardConsoleSleeps(module, DIST + "wdosbox-x.js.symbols");
    beforeMain(module);
    module.callMain([sessionId]);
    return transport;
}

const BIOS_SCREEN_HEIGHT = 480;

class Machine {
    constructor() {
        this.ci = null;
        this.running = false;
        this.frame = null;
        // Counts the frames drawn, and when the last one came, so a caller
        // can tell a new frame from the one it has already seen and how long
        // the screen has stood still. The time is the machine's own: the
        // sound it makes, silence even with no sound device, comes at its
        // rate of samples a second of emulated time, however slowly the
        // host runs it.
        this.frameNumber = 0;
        this.frameTime = 0;
        this.soundSamples = 0;
        this.soundRate = 0;
        this.drives = {};
    }

    async start({ conf, drives }) {
        const transport = await startTransport(
            "tessmora-" + process.pid,
            (module) => {
                for (const { mount, folder, fileSizeLimit } of drives) {
                    this.drives[mount] =
                        mountHostDrive(module.FS, mount, folder, fileSizeLimit ?? undefined);
                }
            },
            (name, props) => {
                if (name === "ws-exit") {
                    this.running = false;
                } else if (name === "ws-sound-init") {
                    this.soundRate = props.freq;
                } else if (name === "ws-sound-push") {
                    this.soundSamples += props.samples.length;
                }
            });
        this.ci = await emulators.backend([conf], transport, {});
        this.running = true;
        // Answered once the BIOS's screen has given way to the shell's. Even
        // with its fast logo the BIOS of a VGA machine stands for a few frames
        // in 640x480 graphics, which a scenario would take for the graphics
        // screen of a program it started; the shell always runs in text mode.
        await new Promise((resolve) => {
            this.ci.events().onFrame((rgb) => {
                this.frame = { rgb, width: this.ci.width(), height: this.ci.height() };
                this.frameNumber += 1;
                this.frameTime = this.emulatedSeconds();
                if (this.frame.height !== BIOS_SCREEN_HEIGHT) {
                    resolve();
                }
            });
        });
        return {};
    }

    keys({ codes, pressed }) {
        for (const code of codes) {
            this.ci.sendKeyEvent(code, pressed);
        }
        return {};
    }

    mouse({ x, y }) {
        this.ci.sendMouseMotion(x, y);
        return {};
    }

    button({ button, pressed }) {
        this.ci.sendMouseButton(button, pressed);
        return {};
    }

    fileSizeLimit({ mount, bytes }) {
        this.drives[mount].setFileSizeLimit(bytes);
        return {};
    }

    failReads({ mount, name }) {
        this.drives[mount].failReads(name);
        return {};
    }

    frameBytes() {
        const { rgb, width, height } = this.frame;
        const rows = Buffer.from(rgb.buffer, rgb.byteOffset, width * height * 3);
        return [{ width, height, ...this.frameState() }, rows];
    }

    emulatedSeconds() {
        return this.soundRate > 0 ? this.soundSamples / this.soundRate : 0;
    }

    frameState() {
        return { number: this.frameNumber, age: this.emulatedSeconds() - this.frameTime };
    }

    status() {
        return { running: this.running };
    }

    async exit() {
        if (this.running) {
            await this.ci.exit();
        }
        return {};
    }
}

const machine = new Machine();
const operations = {
    start: (request) => machine.start(request),
    keys: (request) => machine.keys(request),
    mouse: (request) => machine.mouse(request),
    button: (request) => machine.button(request),
    fileSizeLimit: (request) => machine.fileSizeLimit(request),
    failReads: (request) => machine.failReads(request),
    frame: () => machine.frameBytes(),
    frameState: () => machine.frameState(),
    status: () => machine.status(),
    exit: () => machine.exit(),
};

async function serve(line) {
    const request = JSON.parse(line);
    const operation = operations[request.op];
    try {
        if (operation === undefined) {
            throw new Error(`unknown request ${request.op}`);
        }
        const result = await operation(request);
        if (Array.isArray(result)) {
            answer(...result);
        } else {
            answer(result);
        }
    } catch (error) {
        answer({ error: String(error && error.stack || error) });
    }
    if (request.op === "exit") {
        answers.end(() => process.exit(0));
    }
}

// Requests are served one after the other, in the order they came.
let queue = Promise.resolve();
let pending = "";
process.stdin.on("data", (chunk) => {
    pending += chunk;
    let end;
    while ((end = pending.indexOf("\n")) >= 0) {
        const line = pending.slice(0, end);
        pending = pending.slice(end + 1);
        queue = queue.then(() => serve(line));
    }
});
process.stdin.on("end", () => queue.then(() => machine.exit()).then(() => process.exit(0)));
