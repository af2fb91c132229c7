// The browser the tests drive, by puppeteer-core, with a new empty profile:
// headless Chromium, or, with TESSMORA_BROWSER=firefox, Firefox ESR in a
// window on an Xvfb display of its own (headless Firefox never gives the
// page the focus, and keys would not reach the game). Neither sends a
// loopback address through a proxy, so traps on the loopback catch
// whatever tries to leave: one the browser's own calls home, one only
// what the pages under test ask for.

import { spawn } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const BROWSER = process.env.TESSMORA_BROWSER ?? "chromium";
const NAMES = { chromium: ["chromium", "chromium-browser"], firefox: ["firefox-esr", "firefox"] };
const PACKAGES = { chromium: "chromium", firefox: "firefox-esr" };
const WINDOW = { width: 800, height: 1000 };

// The user's own browser build goes first; then the usual names on PATH.
function browserPath() {
  const own = BROWSER === "firefox" ? process.env.FIREFOX : process.env.CHROMIUM;
  if (own) {
    return own;
  }
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of NAMES[BROWSER]) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error(`${NAMES[BROWSER][0]} was not found on PATH: install Debian's ${PACKAGES[BROWSER]} ` +
    `(make deps does it as root) or set ${BROWSER === "firefox" ? "FIREFOX" : "CHROMIUM"} to the browser's path`);
}

// An X display of its own; gives { display, stop }.
function startXvfb() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1100x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "ignore", "pipe", "pipe"] });
  return new Promise((resolve, reject) => {
    server.stdio[3].on("data", (data) => resolve({ display: `:${String(data).trim()}`, stop: () => server.kill() }));
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

function launchChromium(profile, browserTrap, siteDataRefused) {
  fs.mkdirSync(path.join(profile, "Default"), { recursive: true });
  if (siteDataRefused) {
    fs.writeFileSync(path.join(profile, "Default", "Preferences"),
        JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  }
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`,
    `--proxy-server=http://${browserTrap.address}`,
    `--window-size=${WINDOW.width},${WINDOW.height}`,
  ];
  // Chromium's sandbox refuses to start as root; users are not root.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  return puppeteer.launch({ executablePath: browserPath(), headless: true, args, defaultViewport: WINDOW });
}

async function launchFirefox(profile, browserTrap, siteDataRefused) {
  fs.mkdirSync(profile, { recursive: true });
  const xvfb = await startXvfb();
  const [host, port] = browserTrap.address.split(":");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: browserPath(),
    headless: false,
    userDataDir: profile,
    args: [`--width=${WINDOW.width + 100}`, `--height=${WINDOW.height + 100}`],
    env: { ...process.env, DISPLAY: xvfb.display },
    defaultViewport: WINDOW,
    extraPrefsFirefox: {
      "network.proxy.type": 1,
      "network.proxy.http": host,
      "network.proxy.http_port": Number(port),
      "network.proxy.ssl": host,
      "network.proxy.ssl_port": Number(port),
      // The panel of downloads would take the focus from the page.
      "browser.download.alwaysOpenPanel": false,
      // Firefox's own switch for the page's storage, as a user can set it.
      ...(siteDataRefused ? { "dom.storage.enabled": false } : {}),
    },
  }).catch((error) => {
    xvfb.stop();
    throw error;
  });
  browser.on("disconnected", xvfb.stop);
  return browser;
}

// siteDataRefused: the profile refuses site data for every site (Chromium:
// cookies and site data blocked; Firefox: its storage switched off), as a
// user can set it, so that pages may store nothing.
export function startBrowser(folder, browserTrap, { siteDataRefused = false } = {}) {
  const profile = path.join(folder, "profile");
  fs.rmSync(profile, { recursive: true, force: true });
  return (BROWSER === "firefox" ? launchFirefox : launchChromium)(profile, browserTrap, siteDataRefused);
}

// A browser context of its own, whose requests go to the page's trap and
// whose downloads land in the folder. Its pages share their storage, as
// the windows of one browser do.
export function startContext(browser, pageTrap, downloads) {
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  // WebDriver BiDi takes the proxy as host and port alone.
  const proxyServer = BROWSER === "firefox" ? pageTrap.address : `http://${pageTrap.address}`;
  return browser.createBrowserContext({ proxyServer,
    downloadBehavior: { policy: "allow", downloadPath: downloads } });
}
