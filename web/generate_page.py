# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes kova-pb-dp.html: the window's controls generated from the stored layout's model, the
page's style and script, and the compiled core, in one file that loads nothing from anywhere;
below the window, the link to the licences of the page and of what the core was built with.

The Content-Security-Policy allows exactly what the page holds: its one inline script (by hash)
and the WebAssembly it compiles, its one inline style (by hash) and its embedded icon."""

import argparse
import base64
import hashlib
import html
import json
import pathlib
import re


def attribute(text):
    return html.escape(text, quote=True)


def rect_rule(selector, rect, background=None):
    left, top, width, height = rect
    rule = f"{selector}{{left:{left}px;top:{top}px;width:{width}px;height:{height}px"
    if background:
        rule += f";background:{background}"
    return rule + "}"


def label_markup(control):
    classes = "label bold" if control["bold"] else "label"
    # Label1, the "to big" warning, is hidden until a conversion shows it.
    hidden = " hidden" if control["name"] == "Label1" else ""
    text = html.escape(control["text"])
    return f'<div id="{control["name"]}" class="{classes}"{hidden}>{text}</div>'


def edit_markup(control, enter_key=None):
    attributes = [
        f'id="{control["name"]}"', 'class="edit"', 'type="text"',
        f'value="{attribute(control["text"])}"',
        f'aria-label="{attribute(control["accessibleName"])}"',
        # The browser must not bring back an earlier visit's text: the boxes would not match it.
        # Nor may a keyboard correct, complete or capitalise a number.
        'autocomplete="off"', 'spellcheck="false"', 'autocapitalize="off"',
    ]
    if control["maxLength"] is not None:
        attributes.append(f'maxlength="{control["maxLength"]}"')
    if control["readOnly"]:
        attributes.append("readonly")
    else:
        # An on-screen keyboard with letters: a number in hexadecimal needs "$", "x" and A to F,
        # which the numeric pads lack. Enter is labelled for what it does: on to the next entry,
        # or done after the last.
        attributes += ['autocorrect="off"', 'inputmode="text"', f'enterkeyhint="{enter_key}"']
    return f"<input {' '.join(attributes)}>"


def enter_keys(model):
    """What Enter does in each entry a person types into: moves on to the next one in tab order
    ("next"), or ends the typing after the last ("done")."""
    by_name = {control["name"]: control for control in model["controls"]}
    entries = [name for name in model["tabOrder"]
               if by_name[name]["kind"] == "edit" and not by_name[name]["readOnly"]]
    return {name: "next" if index + 1 < len(entries) else "done"
            for index, name in enumerate(entries)}


def radiogroup_markup(control):
    name = control["name"]
    items = []
    for index, item in enumerate(control["items"]):
        checked = " checked" if index == control["itemIndex"] else ""
        items.append(
            f'<label id="{item["name"]}Item" class="item">'
            f'<input id="{item["name"]}" type="radio" name="{name}" value="{index}"'
            f' autocomplete="off"{checked}>{html.escape(item["text"])}</label>')
    return (f'<div id="{name}" class="radiogroup" role="radiogroup"'
            f' aria-label="{attribute(control["accessibleName"])}">'
            f'<div class="frame"></div><div class="caption" aria-hidden="true">'
            f'{html.escape(control["text"])}</div>{"".join(items)}</div>')


def memo_markup(control):
    disabled = "" if control["enabled"] else " disabled"
    # A newline right after <textarea> would be dropped: the text starts on the same line.
    text = html.escape("\n".join(control["lines"]))
    return (f'<textarea id="{control["name"]}" class="memo"'
            f' aria-label="{attribute(control["accessibleName"])}"{disabled}>{text}</textarea>')


MARKUP = {"label": label_markup, "radiogroup": radiogroup_markup, "memo": memo_markup}


def control_markup(control, enter_key):
    if control["kind"] == "edit":
        return edit_markup(control, enter_key.get(control["name"]))
    return MARKUP[control["kind"]](control)


def controls_in_page_order(model):
    """Labels first, then the focusable controls in the stored tab order, which the page's
    order gives to the Tab key."""
    by_name = {control["name"]: control for control in model["controls"]}
    tab_stops = [by_name[name] for name in model["tabOrder"]]
    others = [control for control in model["controls"] if control["name"] not in model["tabOrder"]]
    return others + tab_stops


def layout_rules(model):
    width, height = model["clientSize"]
    rules = [f"#{model['className']}{{width:{width}px;height:{height}px}}"]
    for control in model["controls"]:
        rules.append(rect_rule(f"#{control['name']}", control["rect"], control.get("background")))
        for item in control.get("items", []):
            rules.append(rect_rule(f"#{item['name']}Item", item["rect"]))
    return "\n".join(rules)


def csp_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode() + "'"


def licences_markup(page_dir, notices_html):
    """The links below the window and the licences view, with the notices of what the page holds
    (written by tools/licences/notices.py)."""
    template = (page_dir / "licences.html").read_text(encoding="utf-8")
    template = re.sub(r"^<!--.*?-->\s*", "", template, flags=re.S)  # its licence header
    return template.replace("@NOTICES@", notices_html.strip())


def build_page(model, page_dir, core_js, icon_svg, version, notices_html):
    style = ((page_dir / "window.css").read_text(encoding="utf-8") + "\n"
             + layout_rules(model) + "\n"
             + (page_dir / "licences.css").read_text(encoding="utf-8"))
    # The panels are scaled first, so the window shows whole even where the core cannot run. The
    # core's module code keeps its names to itself; the window's script sees it as coreModule. A
    # browser that cannot compile the core gets a plain note in place of the window. The script
    # marks its start, and window.js the moment the page can convert, on the page's clock for
    # the benchmark.
    def page_script(name):
        return (page_dir / name).read_text(encoding="utf-8")

    script = ("\nperformance.mark(\"kova-start\");\n(() => {\n"
              + page_script("panel_scale.js") + page_script("core_unavailable.js")
              + "let coreModule;\ntry {\ncoreModule = (() => {\n" + core_js
              + "\nreturn Module;\n})();\n} catch {\nShowCoreUnavailable();\nreturn;\n}\n"
              + page_script("window.js") + "})();\n")
    if "</script" in script.lower() or "</style" in style.lower():
        raise ValueError("the script or style would end its element early")
    csp = "; ".join([
        "default-src 'none'",
        f"script-src 'wasm-unsafe-eval' {csp_hash(script)}",
        f"style-src {csp_hash(style)}",
        "img-src data:",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    enter_key = enter_keys(model)
    fields = {
        "CSP": csp,
        "TITLE": html.escape(model["caption"]),
        "VERSION": html.escape(version),
        "FORM": model["className"],
        "ICON": "data:image/svg+xml;base64," + base64.b64encode(icon_svg).decode(),
        "STYLE": style,
        "CONTROLS": "\n".join(control_markup(c, enter_key)
                               for c in controls_in_page_order(model)),
        "SCRIPT": script,
        "LICENCES": licences_markup(page_dir, notices_html),
    }
    template = (page_dir / "page.html").read_text(encoding="utf-8")
    # One pass over the template only: nothing inserted is read as a placeholder.
    return re.sub(r"@([A-Z]+)@", lambda match: fields[match.group(1)], template)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    parser.add_argument("--page-dir", type=pathlib.Path, required=True)
    parser.add_argument("--core", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--output", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True, help="the project's version, shown to tools")
    parser.add_argument("--notices", type=pathlib.Path, required=True,
                        help="the third-party notices of the page's core, as HTML")
    args = parser.parse_args()
    model = json.loads(args.layout.read_text(encoding="utf-8"))
    page = build_page(model, args.page_dir, args.core.read_text(encoding="utf-8"),
                      args.icon.read_bytes(), args.version,
                      args.notices.read_text(encoding="utf-8"))
    args.output.write_text(page, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
