// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The web app's service worker, sw.js in the site's folder (build_site.py writes it from this
// file with the release it belongs to). It keeps every file of one release in a cache named by
// the release's version and the site's address, and answers the site's requests from there
// first, so the app opens and works with no network. A newer release (the browser finds this
// script changed on the site) is fetched in the background: every file afresh from the site,
// each checked against the SHA-256 the release build recorded below, so that a cache never
// holds files of two releases. Only a complete and matching set is kept; the new worker then
// takes over at once, deletes this site's caches of other releases and tells the open pages its
// version. A page already open goes on as it was (the page, its core and its licences are one
// file, read whole at its start) and the next start opens the new release. The worker fetches
// nothing but the files listed below, from its own folder, and answers no other request.

const RELEASE = @RELEASE@;
const RELEASE_FILES = new Map(Object.entries(RELEASE.files));

// This site's caches, one per release, are told apart from those of other sites of the same
// origin (another folder of the same server) by the site's address.
const CACHE_PREFIX = "kova-pb-dp ";
const SITE = self.registration.scope;
const CACHE = `${CACHE_PREFIX}${RELEASE.version} ${SITE}`;
const START_PAGE = "index.html";

function IsOtherReleaseOfThisSite(name) {
    return name !== CACHE && name.startsWith(CACHE_PREFIX) && name.endsWith(` ${SITE}`);
}

function Hex(digest) {
    return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}

// One file of the release, fetched from the site past every HTTP cache, as the response the
// cache keeps; fails unless it is the very file of this release.
async function FetchReleaseFile(path, sha256) {
    const response = await fetch(new URL(path, SITE), { cache: "no-store" });
    if (!response.ok) {
        throw new Error(`${path}: the site answered ${response.status}`);
    }
    const body = await response.arrayBuffer();
    if (Hex(await crypto.subtle.digest("SHA-256", body)) !== sha256) {
        throw new Error(`${path} on the site is not the file of release ${RELEASE.version}`);
    }
    // A response of its own, not the one the site gave after a redirect: a navigation must not
    // be answered with a redirected response.
    return new Response(body, {
        headers: { "Content-Type": response.headers.get("Content-Type") || "" },
    });
}

async function KeepRelease() {
    const files = [...RELEASE_FILES];
    const responses = await Promise.all(files.map(([path, sha256]) => FetchReleaseFile(path, sha256)));
    const cache = await caches.open(CACHE);
    await Promise.all(files.map(([path], index) => cache.put(new URL(path, SITE), responses[index])));
}

self.addEventListener("install", (event) => {
    event.waitUntil(KeepRelease().then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        const names = await caches.keys();
        await Promise.all(names.filter(IsOtherReleaseOfThisSite).map((name) => caches.delete(name)));
        await self.clients.claim();
        for (const client of await self.clients.matchAll({ type: "window" })) {
            client.postMessage({ release: RELEASE.version });
        }
    })());
});

// The file of this release a request asks for, by its path in the site's folder (the folder
// itself is the start page), or null for any other request.
function ReleasePath(request) {
    if (request.method !== "GET") {
        return null;
    }
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    if (!url.href.startsWith(SITE)) {
        return null;
    }
    const path = url.href.slice(SITE.length) || START_PAGE;
    return RELEASE_FILES.has(path) ? path : null;
}

self.addEventListener("fetch", (event) => {
    const path = ReleasePath(event.request);
    if (path === null) {
        return;
    }
    // A cache the browser cleared leaves the site itself, when it can be reached.
    event.respondWith(caches.match(new URL(path, SITE), { cacheName: CACHE })
        .then((kept) => kept || fetch(event.request)));
});
