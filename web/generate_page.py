# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes kova-pb-dp.html: each window's controls generated from its stored layout's model (the
converter window, then the decoder window), the page's style and script, and the compiled core,
in one file that loads nothing from anywhere; below the window, the links to the decoder and to
the licences of the page and of what the core was built with.

Where script cannot run, a plain note (no_script.html) stands in place of the windows, which a
style inside <noscript> hides.

With --app, the page is the index.html of the installable web app (web/app/): the same page with
the app's part of the head (its manifest and home-screen icon), its style and its script (which
registers the site's service worker) added.

The Content-Security-Policy allows exactly what the page holds: its one inline script (by hash)
and the WebAssembly it compiles, its inline styles (by hash) and its embedded icon; for the web
app also the site's own service worker, manifest and icons."""

import argparse
import base64
import hashlib
import html
import json
import pathlib
import re

# The page's own pieces, in the order they go into it. The viewport is settled first, before any
# entry can take the focus. The panels are scaled next, so the windows show whole even where the
# core cannot run, and a browser that cannot compile the core gets a plain note in place of the
# windows. The shared scripts' functions serve the others;
# every window's script runs in a scope of its own, so each window's names stay its own.
STYLES = ("window.css", "licences.css", "views.css")
BEFORE_CORE_SCRIPTS = ("no_focus_zoom.js", "panel_scale.js", "core_unavailable.js")
SHARED_SCRIPT = "entries.js"
SCRIPTS = ("behaviour.js", "start_in_view.js", "about.js", "views.js")


def attribute(text):
    return html.escape(text, quote=True)


class Panel:
    """One window of the stored layouts as a panel of the page. The first window's controls keep
    their stored names as ids; every other window's ids start with its class name, so that names
    both windows use (Edit1, RadioGroup1) stay apart."""

    def __init__(self, model, first):
        self.model = model
        self.form = model["className"]
        self.prefix = "" if first else f"{self.form}-"

    def id(self, name):
        return self.prefix + name

    def label_markup(self, control):
        classes = "label bold" if control["bold"] else "label"
        hidden = " hidden" if control["hiddenAtStart"] else ""
        # A status line: its changes are read out politely, after what is being typed.
        live = ' role="status"' if control["announced"] else ""
        text = html.escape(control["text"])
        return f'<div id="{self.id(control["name"])}" class="{classes}"{live}{hidden}>{text}</div>'

    def edit_markup(self, control, enter_key=None):
        # A box the layout marks as narrower than its text, whose first characters matter,
        # shows its start whenever it does not have the focus (start_in_view.js).
        classes = "edit keeps-start-in-view" if control["keepsStartInView"] else "edit"
        attributes = [
            f'id="{self.id(control["name"])}"', f'class="{classes}"', 'type="text"',
            f'value="{attribute(control["text"])}"',
            f'aria-label="{attribute(control["accessibleName"])}"',
            # The browser must not bring back an earlier visit's text: the boxes would not match
            # it. Nor may a keyboard correct, complete or capitalise a number.
            'autocomplete="off"', 'spellcheck="false"', 'autocapitalize="off"',
        ]
        if control["maxLength"] is not None:
            attributes.append(f'maxlength="{control["maxLength"]}"')
        if control["readOnly"]:
            attributes.append("readonly")
        else:
            # An on-screen keyboard with letters: a number in hexadecimal needs "$", "x" and A to
            # F, which the numeric pads lack. Enter is labelled for what it does: on to the next
            # entry, or done after the last.
            attributes += ['autocorrect="off"', 'inputmode="text"', f'enterkeyhint="{enter_key}"']
        return f"<input {' '.join(attributes)}>"

    def enter_keys(self):
        """What Enter does in each entry a person types into: moves on to the next one in tab
        order ("next"), or ends the typing after the last ("done")."""
        by_name = {control["name"]: control for control in self.model["controls"]}
        entries = [name for name in self.model["tabOrder"]
                   if by_name[name]["kind"] == "edit" and not by_name[name]["readOnly"]]
        return {name: "next" if index + 1 < len(entries) else "done"
                for index, name in enumerate(entries)}

    def radiogroup_markup(self, control):
        name = self.id(control["name"])
        items = []
        for index, item in enumerate(control["items"]):
            checked = " checked" if index == control["itemIndex"] else ""
            item_id = self.id(item["name"])
            items.append(
                f'<label id="{item_id}Item" class="item">'
                f'<input id="{item_id}" type="radio" name="{name}" value="{index}"'
                f' autocomplete="off"{checked}>{html.escape(item["text"])}</label>')
        return (f'<div id="{name}" class="radiogroup" role="radiogroup"'
                f' aria-label="{attribute(control["accessibleName"])}">'
                f'<div class="frame"></div><div class="caption" aria-hidden="true">'
                f'{html.escape(control["text"])}</div>{"".join(items)}</div>')

    def memo_markup(self, control):
        disabled = "" if control["enabled"] else " disabled"
        # A newline right after <textarea> would be dropped: the text starts on the same line.
        text = html.escape("\n".join(control["lines"]))
        return (f'<textarea id="{self.id(control["name"])}" class="memo"'
                f' aria-label="{attribute(control["accessibleName"])}"{disabled}>{text}</textarea>')

    def control_markup(self, control, enter_key):
        if control["kind"] == "edit":
            return self.edit_markup(control, enter_key.get(control["name"]))
        markup = {"label": self.label_markup, "radiogroup": self.radiogroup_markup,
                  "memo": self.memo_markup}
        return markup[control["kind"]](control)

    def controls_in_page_order(self):
        """Labels first, then the focusable controls in the stored tab order, which the page's
        order gives to the Tab key."""
        by_name = {control["name"]: control for control in self.model["controls"]}
        tab_stops = [by_name[name] for name in self.model["tabOrder"]]
        others = [control for control in self.model["controls"]
                  if control["name"] not in self.model["tabOrder"]]
        return others + tab_stops

    def markup(self, shown):
        """The window's panel: its controls in the stored tab order, named by its caption. A
        panel of a view the page does not show at start is hidden."""
        enter_key = self.enter_keys()
        controls = "\n".join(self.control_markup(c, enter_key)
                             for c in self.controls_in_page_order())
        hidden = "" if shown else " hidden"
        # The page's script finds the controls by the names the window's behaviour gives them.
        prefix = f' data-id-prefix="{attribute(self.prefix)}"' if self.prefix else ""
        return (f'<main id="{self.form}" class="form"{prefix}'
                f' aria-label="{attribute(self.model["caption"])}"{hidden}>\n{controls}\n</main>')

    def rect_rule(self, name, rect, background=None, color=None):
        left, top, width, height = rect
        rule = f"#{self.id(name)}{{left:{left}px;top:{top}px;width:{width}px;height:{height}px"
        if background:
            rule += f";background:{background}"
        if color:
            rule += f";color:{color}"
        return rule + "}"

    def layout_rules(self):
        """The window's stored client size, from which its scale follows, and every control's
        place, size and stored colours."""
        width, height = self.model["clientSize"]
        rules = [f"#{self.form}{{width:{width}px;height:{height}px}}"]
        for control in self.model["controls"]:
            rules.append(self.rect_rule(control["name"], control["rect"],
                                        control.get("background"), control.get("color")))
            for item in control.get("items", []):
                rules.append(self.rect_rule(item["name"] + "Item", item["rect"]))
        return "\n".join(rules)


# Where script cannot run: the style that hides the windows, inside <noscript> in the head.
NO_SCRIPT_STYLE = "no_script.css"

# The installable web app's pieces (in the folder --app names), and what its policy allows
# beyond the page's: the service worker and the manifest from the site itself, and the site's
# icons, which a browser fetches for its home screen and app list under the page's policy.
APP_HEAD = "app_head.html"
APP_STYLE = "app.css"
APP_SCRIPT = "app.js"
APP_POLICY = {"worker-src": ["'self'"], "manifest-src": ["'self'"], "img-src": ["'self'"]}


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode() + "'"


def strip_licence_header(part):
    return re.sub(r"^<!--.*?-->\s*", "", part, flags=re.S)


def licences_markup(page_dir, notices_html):
    """The licences view, with the notices of what the page holds (written by
    tools/licences/notices.py)."""
    template = strip_licence_header((page_dir / "licences.html").read_text(encoding="utf-8"))
    return template.replace("@NOTICES@", notices_html.strip())


def fill(template, fields):
    """Replaces @NAME@ and @NAME:ARGUMENT@ in one pass over the template only, so nothing
    inserted is read as a placeholder."""
    def value(match):
        name, argument = match.group(1), match.group(2)
        return fields[name](argument) if argument else fields[name]
    return re.sub(r"@([A-Z]+)(?::([A-Za-z0-9_.-]+))?@", value, template)


def without_comment_lines(script):
    """A page script without the lines that hold only a comment: they explain the source, which
    the repository keeps; the page carries what runs, a byte of it for every byte it weighs."""
    return "".join(line for line in script.splitlines(keepends=True)
                   if not line.lstrip().startswith("//"))


def without_comments(style):
    """A style sheet without its comments, for the same reason."""
    return re.sub(r"/\*.*?\*/\n?", "", style, flags=re.S)


def build_script(page_dir, core_js, app_script=None):
    # The core's module code keeps its names to itself; the windows' scripts see it as
    # coreModule. The script marks its start, and its end, the moment the page can convert, on
    # the page's clock for the benchmark. The web app's script comes after, in a scope of its
    # own, and runs even where the core cannot.
    def page_script(name):
        return without_comment_lines((page_dir / name).read_text(encoding="utf-8"))

    parts = ["\nperformance.mark(\"kova-start\");\n(() => {\n",
             *(page_script(name) for name in BEFORE_CORE_SCRIPTS),
             "let coreModule;\ntry {\ncoreModule = (() => {\n", core_js,
             "\nreturn Module;\n})();\n} catch {\nShowCoreUnavailable();\nreturn;\n}\n",
             page_script(SHARED_SCRIPT)]
    for name in SCRIPTS:
        parts += ["(() => {\n", page_script(name), "})();\n"]
    parts.append("performance.mark(\"kova-ready\");\n})();\n")
    if app_script is not None:
        parts += ["(() => {\n", without_comment_lines(app_script), "})();\n"]
    return "".join(parts)


def build_page(models, page_dir, core_js, icon_svg, version, notices_html, app_dir=None):
    panels = {model["className"]: Panel(model, index == 0) for index, model in enumerate(models)}
    first = models[0]["className"]

    def read(folder, name):
        return (folder / name).read_text(encoding="utf-8")

    def read_style(folder, name):
        return without_comments(read(folder, name))

    app_style = [read_style(app_dir, APP_STYLE)] if app_dir else []
    style = "\n".join([*(read_style(page_dir, name) for name in STYLES),
                       *(panel.layout_rules() for panel in panels.values()), *app_style]) + "\n"
    no_script_style = read_style(page_dir, NO_SCRIPT_STYLE)
    script = build_script(page_dir, core_js, read(app_dir, APP_SCRIPT) if app_dir else None)
    if "</script" in script.lower() or "</style" in (style + no_script_style).lower():
        raise ValueError("the script or style would end its element early")
    policy = {
        "default-src": ["'none'"],
        "script-src": ["'wasm-unsafe-eval'", csp_hash(script)],
        "style-src": [csp_hash(style), csp_hash(no_script_style)],
        "img-src": ["data:"],
        "base-uri": ["'none'"],
        "form-action": ["'none'"],
    }
    for directive, sources in (APP_POLICY.items() if app_dir else ()):
        policy.setdefault(directive, []).extend(sources)
    csp = "; ".join(f"{directive} {' '.join(sources)}" for directive, sources in policy.items())
    placed = set()

    def panel(form):
        placed.add(form)
        return panels[form].markup(shown=form == first)

    fields = {
        "CSP": csp,
        "TITLE": html.escape(models[0]["caption"]),
        "VERSION": html.escape(version),
        "ICON": "data:image/svg+xml;base64," + base64.b64encode(icon_svg).decode(),
        "STYLE": style,
        "PANEL": panel,
        "PART": lambda name: fill((page_dir / name).read_text(encoding="utf-8"), fields),
        "SCRIPT": script,
        "LICENCES": licences_markup(page_dir, notices_html),
        "NOSCRIPTSTYLE": no_script_style,
        "APP": "",
    }
    if app_dir:
        fields["APP"] = fill(strip_licence_header(read(app_dir, APP_HEAD)), fields)
    page = fill((page_dir / "page.html").read_text(encoding="utf-8"), fields)
    for form in panels:
        if form not in placed:
            raise ValueError(f"the page template has no place for the panel @PANEL:{form}@")
    return page


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--layout", type=pathlib.Path, action="append", required=True,
                        help="a window's layout model; the first is the window the page opens")
    parser.add_argument("--page-dir", type=pathlib.Path, required=True)
    parser.add_argument("--core", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True, help="the project's version, shown to tools")
    parser.add_argument("--notices", type=pathlib.Path, required=True,
                        help="the third-party notices of the page's core, as HTML")
    parser.add_argument("--app", type=pathlib.Path,
                        help="the web app's folder (web/app): writes the app's index.html")
    args = parser.parse_args()
    models = [json.loads(path.read_text(encoding="utf-8")) for path in args.layout]
    page = build_page(models, args.page_dir, args.core.read_text(encoding="utf-8"),
                      args.icon.read_bytes(), args.version,
                      args.notices.read_text(encoding="utf-8"), args.app)
    args.output.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
