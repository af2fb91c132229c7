// The site as make web builds it, with a bundle whose demo game leaves a
// given score at once, served by the same server make web runs.

import { spawn, spawnSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const REPOSITORY = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const BUILD = path.resolve(REPOSITORY, process.env.TESSMORA_BUILD ?? "build");

export function buildSite(folder, score) {
  const built = spawnSync("python3", [path.join(REPOSITORY, "web", "build_site.py"),
    BUILD, folder, ...(score === undefined ? [] : ["--score", score])], { encoding: "utf-8" });
  if (built.status !== 0) {
    throw new Error(`building the site failed: ${built.stderr}`);
  }
}

export function serveSite(folder) {
  const server = spawn("python3", [path.join(REPOSITORY, "web", "serve_site.py"), folder, "0"],
      { stdio: ["ignore", "pipe", "pipe"] });
  let errors = "";
  server.stderr.on("data", (data) => {
    errors += data;
  });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (data) => {
      const address = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (address) {
        resolve({ url: address[0], stop: () => server.kill() });
      }
    });
    server.on("exit", () => reject(new Error(`the site server ended: ${errors}`)));
  });
}
