// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// Debian's Firefox ESR for the page's tests, driven through WebDriver BiDi by puppeteer-core
// (tools/web), on behalf of firefox.py: one command per line on standard input, as JSON
// ({id, command, ...}), one answer per line on standard output ({id, value} or {id, error}).
// The browser is kept off the network.
import { createRequire } from "node:module";
import readline from "node:readline";

const require = createRequire(new URL("../../tools/web/package.json", import.meta.url));
const puppeteer = require("puppeteer-core");

const FIREFOX = "/usr/bin/firefox-esr";
const COMMAND_TIMEOUT = 30000; // ms
// Resolves once the page has drawn two more frames.
const NEXT_FRAMES = "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))";
// Every request that is not for a file or this machine (the tests' own web server) goes to a
// closed local port, and no name is looked up.
const OFFLINE_PREFERENCES = {
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": false,
    "network.dns.disabled": true,
};
// A mouse, as on a desktop (headless Firefox has no pointer of its own): Firefox's settings of
// what the primary and every pointer can do (2 fine, 4 hover), read by the pointer media
// queries, and fixed when it starts. (1, coarse, would make it a finger's browser.)
const MOUSE_PREFERENCES = { "ui.primaryPointerCapabilities": 6, "ui.allPointerCapabilities": 6 };
// Selenium's codes for the keys the tests press, as puppeteer names them.
const KEY_NAMES = {
    "\ue003": "Backspace", "\ue004": "Tab", "\ue006": "Enter", "\ue007": "Enter",
    "\ue009": "Control", "\ue008": "Shift", "\ue00a": "Alt", "\ue010": "End", "\ue011": "Home",
    "\ue012": "ArrowLeft", "\ue013": "ArrowUp", "\ue014": "ArrowRight", "\ue015": "ArrowDown",
    "\ue017": "Delete",
};

let current = null; // {browser, page, viewport, messages, wentBack}

// A tab of its own, which has the focus as the tab a person types into does (in the tab Firefox
// starts with, the focus moves without focus events), at the screen's size.
async function openTab(shown) {
    const old = shown.page;
    const page = await shown.browser.newPage();
    // Console messages, errors the page did not catch, and policy violations, which Firefox
    // reports as errors of the page.
    page.on("console", (message) => shown.messages.push(`${message.type()}: ${message.text()}`));
    page.on("pageerror", (error) => shown.messages.push(`error: ${error.message}`));
    if (shown.viewport) {
        await page.setViewport(shown.viewport);
    }
    shown.page = page;
    shown.wentBack = false;
    await old.close();
}

async function startBrowser() {
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: FIREFOX,
        headless: true,
        extraPrefsFirefox: { ...OFFLINE_PREFERENCES, ...MOUSE_PREFERENCES },
    });
    const [first] = await browser.pages();
    const shown = { browser, page: first, viewport: null, messages: [], wentBack: false };
    await openTab(shown);
    return shown;
}

// The script is a function body reading `arguments`, as WebDriver's scripts are; it runs in the
// page's own world, outside the page's Content-Security-Policy.
function call(body, args) {
    return `(function () {\n${body}\n}).apply(null, ${JSON.stringify(args)})`;
}

function callAsync(body, args) {
    return `new Promise((done) => (function () {\n${body}\n}).apply(null, [...${JSON.stringify(args)}, done]))`;
}

async function pressKeys(keyboard, keys) {
    for (const key of keys) {
        const name = KEY_NAMES[key];
        if (name) {
            await keyboard.press(name);
        } else {
            await keyboard.type(key);
        }
    }
}

const COMMANDS = {
    async start() {
        current = await startBrowser();
        return await current.browser.version();
    },
    async screen({ width, height, pixelRatio }) {
        current.viewport = { width, height, deviceScaleFactor: pixelRatio };
        await current.page.setViewport(current.viewport);
    },
    async get({ url }) {
        // After a page came back from the back-forward cache, puppeteer waits in vain for the
        // next navigation of its tab: the next page gets a new tab.
        if (current.wentBack) {
            await openTab(current);
        }
        await current.page.goto(url, { waitUntil: "load" });
    },
    async back() {
        // A page brought back from the back-forward cache is not loaded again, so its load is
        // not waited for: the page is, until it shows the address it had.
        const page = current.page;
        const address = await page.evaluate("location.href");
        await page.evaluate("history.back()");
        current.wentBack = true;
        await page.waitForFunction(
            (left) => location.href !== left && document.readyState === "complete",
            { timeout: COMMAND_TIMEOUT }, address);
    },
    async reload() {
        await current.page.reload({ waitUntil: "load" });
    },
    async run({ script, args }) {
        return await current.page.evaluate(call(script, args));
    },
    async runAsync({ script, args }) {
        return await current.page.evaluate(callAsync(script, args));
    },
    async click({ x, y }) {
        await current.page.mouse.click(x, y);
    },
    // Firefox sends a tap's mouse events and click after the touch itself, later on a busy
    // machine: the tap is done when its click has arrived.
    async tap({ x, y }) {
        const { page } = current;
        await page.evaluate(() => {
            window.kovaTestTapped = new Promise((done) => {
                addEventListener("click", () => done(true), { once: true, capture: true });
            });
        });
        await page.touchscreen.tap(x, y);
        await page.evaluate((limit) => Promise.race([
            window.kovaTestTapped,
            new Promise((done) => setTimeout(() => done(false), limit)),
        ]), COMMAND_TIMEOUT / 2);
    },
    // WebDriver BiDi has no way to insert text as an input method does: the characters are
    // typed, as keys with no key code.
    async insertText({ text }) {
        await current.page.keyboard.type(text);
    },
    async retype({ x, y, text }) {
        const { page } = current;
        await page.mouse.click(x, y);
        await page.evaluate(NEXT_FRAMES);
        await page.keyboard.down("Control");
        await page.keyboard.press("a");
        await page.keyboard.up("Control");
        await page.keyboard.press("Delete");
        await pressKeys(page.keyboard, [...text]);
    },
    async keys({ keys }) {
        await pressKeys(current.page.keyboard, [...keys]);
    },
    async chord({ modifier, key }) {
        const keyboard = current.page.keyboard;
        await keyboard.down(KEY_NAMES[modifier]);
        await pressKeys(keyboard, [key]);
        await keyboard.up(KEY_NAMES[modifier]);
    },
    async screenshot({ clip }) {
        return await current.page.screenshot({ clip, encoding: "base64" });
    },
    async messages() {
        return current.messages.splice(0);
    },
    async close() {
        await current?.browser.close();
        return null;
    },
};

const answer = (reply) => process.stdout.write(JSON.stringify(reply) + "\n");
const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
    const { id, command, ...params } = JSON.parse(line);
    try {
        answer({ id, value: (await COMMANDS[command](params)) ?? null });
    } catch (error) {
        answer({ id, error: String(error && error.stack ? error.stack : error) });
    }
    if (command === "close") {
        break;
    }
}
process.exit(0);
