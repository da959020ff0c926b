# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The screens the page is tried on, phones and tablets with a finger and a desktop with a mouse,
the scale the whole window should show at on each, and what the tests and the benchmark read
back from a page shown on one."""

import dataclasses

MAX_SCALE = 2  # a window grows on large touch screens to at most twice its size


@dataclasses.dataclass(frozen=True)
class Screen:
    name: str
    width: int  # CSS pixels
    height: int
    pixel_ratio: float
    touch: bool  # a finger on a mobile browser; otherwise a mouse on a desktop browser

    @property
    def portrait_phone(self):
        return self.touch and self.width <= 430 and self.height > self.width

    def turned(self):
        return dataclasses.replace(self, name=f"{self.name}, turned", width=self.height,
                                   height=self.width)

    def expected_scale(self, client_size):
        """With a mouse the window keeps its stored size, shrinking only into a narrower page;
        with a finger it fills a phone's width and grows on larger screens to what fits both
        ways, at most twice."""
        width, height = client_size
        if not self.touch:
            return min(1, self.width / width)
        return min(MAX_SCALE, self.width / width, self.height / height)


WIDE_PHONE = Screen("wide phone", 430, 932, 3, True)
SCREENS = [
    Screen("narrow phone", 320, 568, 2, True),
    WIDE_PHONE,
    WIDE_PHONE.turned(),
    Screen("tablet", 768, 1024, 2, True),
    Screen("large tablet, landscape", 1366, 1024, 2, True),
    Screen("desktop", 1280, 800, 1, False),
    Screen("desktop, narrow browser window", 400, 600, 1, False),
]

# What shows of the page: the viewport, how far the page reaches, the panel's place and size,
# every control's and radio item's rectangle relative to the panel, and the tap targets.
GEOMETRY_SCRIPT = """
const [names, prefix] = arguments;
const page = document.documentElement;
const form = document.querySelector(".form").getBoundingClientRect();
const rect = (element) => {
    const r = element.getBoundingClientRect();
    return [r.left - form.left, r.top - form.top, r.width, r.height];
};
const controls = {};
for (const name of names) {
    const element = document.getElementById(prefix + name);
    const wasHidden = element.hidden;
    element.hidden = false;  // "to big" has its place even while hidden
    controls[name] = rect(element);
    element.hidden = wasHidden;
}
// What a finger can aim at: the boxes and each radio item with its circle and text.
const targets = [...document.querySelectorAll(".edit, .radiogroup .item")].map(
    (e) => [e.id, ...rect(e).slice(2)]);
return {
    viewport: [innerWidth, innerHeight],
    extent: [page.scrollWidth, page.scrollHeight],
    coarse: matchMedia("(pointer: coarse)").matches,
    form: [form.left, form.top, form.width, form.height],
    controls, targets,
};
"""


def control_names(model):
    """The controls and the radio items (their labels, by id) that the geometry reads."""
    names = []
    for control in model["controls"]:
        names.append(control["name"])
        names += [item["name"] + "Item" for item in control.get("items", [])]
    return names


def stored_rects(model):
    """Each control's and radio item's stored rectangle relative to the window's client area."""
    rects = {}
    for control in model["controls"]:
        rects[control["name"]] = control["rect"]
        left, top = control["rect"][:2]
        for item in control.get("items", []):
            x, y, width, height = item["rect"]
            rects[item["name"] + "Item"] = [left + x, top + y, width, height]
    return rects


def geometry(browser, model, id_prefix=""):
    """What shows of the page with the window of `model` in it, whose controls' ids are their
    stored names after `id_prefix`; the controls keyed by their stored names."""
    return browser.run(GEOMETRY_SCRIPT, control_names(model), id_prefix)


def smallest_target(shown):
    """The tap target with the shortest side: (id, width, height)."""
    return min(shown["targets"], key=lambda target: min(target[1:]))
