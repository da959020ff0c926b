// SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
// SPDX-License-Identifier: MIT
// The installable web app's part of the page (the site's index.html; the single-file page has
// none): registers the site's service worker (sw.js), which keeps this release for use without a
// network, and says in a line below the window when the worker has fetched a newer release,
// which the next start opens. The line waits while a control of a window has the focus, so it
// never appears while someone types, and it never moves the window. Runs after the page's own
// script, in a scope of its own; where the worker cannot register (a browser's private mode, a
// page not served over HTTPS or from this machine), the page works as any hosted page does.

const ownRelease = document.querySelector('meta[name="version"]').content;

function UpdateText(release) {
    return `Version ${release} is saved on this device and opens the next time you start the converter.`;
}

// The line, out of sight until there is something to say: after the view and its links, in
// the page's body, so that moving between the windows leaves it where it is.
const notice = document.createElement("p");
notice.id = "UpdateNotice";
notice.className = "update-notice";
notice.setAttribute("role", "status");
notice.hidden = true;
document.body.append(notice);

function WindowHasFocus() {
    const focused = document.activeElement;
    return focused !== null && focused.closest(".form") !== null;
}

// Shows the text now if no control of a window has the focus, else once the focus has left
// the windows.
function ShowWhenNotTyping(text) {
    const show = () => {
        if (WindowHasFocus()) {
            return false;
        }
        notice.textContent = text;
        notice.hidden = false;
        return true;
    };
    if (show()) {
        return;
    }
    const retry = () => {
        // The focus has left one element; where it lands is known once this event is over.
        setTimeout(() => {
            if (show()) {
                document.removeEventListener("focusout", retry);
            }
        });
    };
    document.addEventListener("focusout", retry);
}

// The browser's service workers, or null where it has none for this page (Firefox throws on
// the very access when the site may keep no data).
function ServiceWorkers() {
    try {
        return navigator.serviceWorker || null;
    } catch {
        return null;
    }
}

const serviceWorkers = ServiceWorkers();
if (serviceWorkers) {
    // A worker that has just taken over tells its release to the pages it now serves; only one
    // other than this page's own is news.
    serviceWorkers.addEventListener("message", (event) => {
        const release = event.data && event.data.release;
        if (typeof release === "string" && release !== ownRelease) {
            ShowWhenNotTyping(UpdateText(release));
        }
    });
    // The worker's script is always fetched from the site, never from the browser's HTTP cache,
    // so that a new release is found at the first start that has a network. Without one the
    // check fails quietly: the release kept on the device is what opens.
    serviceWorkers.register("sw.js", { scope: "./", updateViaCache: "none" })
        .then((registration) => registration.update())
        .catch(() => {});
}
