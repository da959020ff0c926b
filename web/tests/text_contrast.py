# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""How readable the page's texts are: the contrast of each text's colour with the colour it is
painted on, as WCAG computes it."""

import re

# The colour of every text in the window and the colour it is painted on.
TEXT_COLOURS_SCRIPT = """
const opaque = (colour) => !/rgba\\(.*, 0\\)$/.test(colour) && colour !== "transparent";
const background = (element) => {
    for (let e = element; e; e = e.parentElement) {
        const colour = getComputedStyle(e).backgroundColor;
        if (opaque(colour)) return colour;
    }
    return getComputedStyle(document.documentElement).backgroundColor;
};
const texts = [...document.querySelectorAll(".label, .edit, .memo, .caption, .item")];
return texts.map((e) => [e.id || e.className, getComputedStyle(e).color, background(e)]);
"""


def rgb(css_colour):
    numbers = [float(n) for n in re.findall(r"[\d.]+", css_colour)]
    if len(numbers) == 4 and numbers[3] != 1:
        raise ValueError(f"translucent text colour {css_colour}")
    return tuple(int(n) for n in numbers[:3])


def contrast(a, b):
    def luminance(colour):
        def channel(c):
            c /= 255
            return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
        r, g, b = (channel(c) for c in colour)
        return 0.2126 * r + 0.7152 * g + 0.0722 * b
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def text_contrasts(driver):
    """(element, contrast ratio, text colour, background colour) for every text in the window."""
    return [(name, contrast(rgb(colour), rgb(background)), colour, background)
            for name, colour, background in driver.execute_script(TEXT_COLOURS_SCRIPT)]
