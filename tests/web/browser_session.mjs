// Headless Chromium driven by puppeteer-core, with a new empty profile.
// Chromium sends no loopback address through a proxy, so traps on the
// loopback catch whatever tries to leave: one the browser's own calls
// home, one only what the pages under test ask for.

import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

// The user's own browser build goes first; then the usual names on PATH.
function chromiumPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  throw new Error("Chromium was not found on PATH: install Debian's chromium " +
    "(make deps does it as root) or set CHROMIUM to the browser's path");
}

// siteDataRefused: the profile blocks cookies and site data for every
// site, as a user can set it, so that pages may store nothing.
export function startBrowser(folder, browserTrap, { siteDataRefused = false } = {}) {
  const profile = path.join(folder, "profile");
  fs.rmSync(profile, { recursive: true, force: true });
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
    "--window-size=800,1000",
  ];
  // Chromium's sandbox refuses to start as root; users are not root.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: { width: 800, height: 1000 },
  });
}

// A browser context of its own, whose requests go to the page's trap and
// whose downloads land in the folder. Its pages share their storage, as
// the windows of one browser do.
export async function startContext(browser, pageTrap, downloads) {
  const context = await browser.createBrowserContext({ proxyServer: `http://${pageTrap.address}` });
  fs.rmSync(downloads, { recursive: true, force: true });
  fs.mkdirSync(downloads, { recursive: true });
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior",
      { behavior: "allow", downloadPath: downloads, browserContextId: context.id });
  return context;
}
