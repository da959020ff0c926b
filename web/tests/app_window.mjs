// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Debian's Chromium with its own windows (on the X display in DISPLAY), driven by puppeteer-core
// (tools/web), for take_app_screenshots.py: installs the web app as a person does, and shows the
// installed app in its own window. Every request that is not for this machine goes to a closed
// local port. (Chromium's app windows are at least 508 CSS pixels wide: no phone's width.)
//
//   node app_window.mjs install PROFILE URL
//       opens URL, waits for its service worker, and installs the app through the browser's own
//       install dialog (asked for with the page's install prompt after a click, confirmed with
//       the keyboard, as a person does); prints the installed app's id
//   node app_window.mjs show PROFILE APP_ID WIDTH HEIGHT OUT.png
//       starts the installed app (--app-id) in its window of WIDTH x HEIGHT, types P = 100 and
//       the value 100000 into it, and writes a picture of the whole window, its title bar
//       included
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(new URL("../../tools/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const CHROMIUM = "/usr/bin/chromium";
const TIMEOUT = 30000; // ms for any one wait
const ENTRIES = [["Edit1", "100"], ["Edit6", "100000"]];
const SHOWN = ["64 80 00 00", "A0 86 01 00"]; // Edit5 and Edit8 for those entries

function launch(profile, extra = []) {
    return puppeteer.launch({
        executablePath: CHROMIUM,
        headless: false,
        defaultViewport: null,
        userDataDir: profile,
        // The automation bar would show in every window; the page is driven all the same.
        ignoreDefaultArgs: ["--enable-automation"],
        args: [
            // As root Chromium runs only without its sandbox; --test-type keeps the warning
            // about that flag out of the windows.
            ...(process.getuid() === 0 ? ["--no-sandbox", "--test-type"] : []),
            "--force-device-scale-factor=1",
            "--window-position=0,0",
            "--window-size=900,700",
            "--proxy-server=http://127.0.0.1:9",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
            "--no-default-browser-check",
            "--password-store=basic",
            ...extra,
        ],
        timeout: TIMEOUT,
    });
}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const nextFrames = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))";

async function install(profile, url) {
    const browser = await launch(profile);
    try {
        const [page] = await browser.pages();
        await page.evaluateOnNewDocument(() => {
            // The browser offers the install once the page is installable; a click asks for it.
            addEventListener("beforeinstallprompt", (event) => {
                event.preventDefault();
                window.kovaInstallPrompt = event;
            });
        });
        await page.goto(url, { waitUntil: "load", timeout: TIMEOUT });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
        await page.waitForFunction(() => window.kovaInstallPrompt, { timeout: TIMEOUT });
        await page.evaluate(() => {
            document.addEventListener("click", () => {
                window.kovaInstallChoice = window.kovaInstallPrompt.prompt()
                    .then(() => window.kovaInstallPrompt.userChoice);
            }, { once: true });
        });
        await page.mouse.click(5, 5);
        await pause(1500);
        // The dialog's focus starts on Cancel; Install is the next button.
        execFileSync("xdotool", ["key", "--clearmodifiers", "Tab", "Return"]);
        const choice = await page.evaluate(() => window.kovaInstallChoice);
        if (!choice || choice.outcome !== "accepted") {
            throw new Error(`the install was not accepted: ${JSON.stringify(choice)}`);
        }
        await pause(1500);
    } finally {
        await browser.close();
    }
    // The browser keeps each installed app's files under its id.
    const apps = path.join(profile, "Default", "Web Applications", "Manifest Resources");
    const ids = fs.readdirSync(apps);
    if (ids.length !== 1) {
        throw new Error(`${ids.length} apps installed in ${profile}`);
    }
    console.log(ids[0]);
}

async function show(profile, appId, width, height, out) {
    const browser = await launch(profile, [`--app-id=${appId}`]);
    try {
        const appTarget = await browser.waitForTarget(
            (target) => target.type() === "page" && target.url().startsWith("http://127.0.0.1"),
            { timeout: TIMEOUT });
        const page = await appTarget.page();
        for (const other of await browser.pages()) {
            if (other !== page) {
                await other.close();
            }
        }
        const browserSession = await browser.target().createCDPSession();
        const session = await page.createCDPSession();
        const { targetInfo } = await session.send("Target.getTargetInfo");
        const { windowId } = await browserSession.send("Browser.getWindowForTarget",
            { targetId: targetInfo.targetId });
        await browserSession.send("Browser.setWindowBounds",
            { windowId, bounds: { left: 0, top: 0, width, height } });
        await page.waitForFunction(() => performance.getEntriesByName("kova-ready").length === 1,
            { timeout: TIMEOUT });
        for (const [id, text] of ENTRIES) {
            await page.click(`#${id}`);
            await page.evaluate(() => document.activeElement.select());
            await page.keyboard.type(text);
        }
        const shown = await page.evaluate(() => ["Edit5", "Edit8"].map((id) => document.getElementById(id).value));
        if (JSON.stringify(shown) !== JSON.stringify(SHOWN)) {
            throw new Error(`the boxes show ${shown}, not the conversions of 100 and 100000`);
        }
        await page.evaluate(() => document.activeElement.blur());
        await page.evaluate(nextFrames);
        await pause(500);
        const { bounds } = await browserSession.send("Browser.getWindowBounds", { windowId });
        if (bounds.width !== width || bounds.height !== height) {
            throw new Error(`the window is ${bounds.width} x ${bounds.height}, not ${width} x ${height}`);
        }
        execFileSync("import", ["-window", "root", "-crop",
            `${bounds.width}x${bounds.height}+${bounds.left}+${bounds.top}`,
            "+repage", "-strip", out]);
    } finally {
        await browser.close();
    }
}

const [command, ...args] = process.argv.slice(2);
if (command === "install") {
    await install(args[0], args[1]);
} else if (command === "show") {
    const [profile, appId, width, height, out] = args;
    await show(profile, appId, Number(width), Number(height), out);
} else {
    throw new Error("usage: app_window.mjs install PROFILE URL | show PROFILE APP_ID WIDTH HEIGHT OUT");
}
