# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Colours in screenshots. The text cursor blinks and text is anti-aliased, so screenshots are
judged by the colours of regions, never byte for byte."""

import subprocess
from collections import Counter

AQUA = (0x00, 0xFF, 0xFF)
RED = (0xFF, 0x00, 0x00)
TOLERANCE = 24  # largest per-channel difference that still counts as the same colour
TEXT_MINIMUM = 4.5  # contrast of a text against its background (WCAG AA)
FRAME_MINIMUM = 3.0  # contrast of a control's frame against what lies on either side of it


class Picture:
    def __init__(self, path):
        # ImageMagick turns the PNG into binary PPM: a short text header, then RGB bytes.
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True, timeout=30).stdout
        fields = []
        offset = 0
        while len(fields) < 4:
            end = data.index(b"\n", offset)
            fields += data[offset:end].split()
            offset = end + 1
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"{path}: not an 8-bit RGB picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[offset:offset + 3 * self.width * self.height]

    def pixel(self, x, y):
        start = 3 * (y * self.width + x)
        return tuple(self.pixels[start:start + 3])

    def share(self, rect, colour):
        """The share (0 to 1) of the pixels in rect (x, y, width, height) that have colour."""
        x0, y0, width, height = rect
        if width <= 0 or height <= 0:
            raise ValueError(f"empty region {rect}")
        hits = sum(same_colour(self.pixel(x, y), colour)
                   for y in range(y0, y0 + height) for x in range(x0, x0 + width))
        return hits / (width * height)

    def colours(self, rect):
        """How often each colour occurs in rect (x, y, width, height), cut at the picture's edge."""
        x0, y0, width, height = rect
        x1, y1 = min(x0 + width, self.width), min(y0 + height, self.height)
        x0, y0 = max(x0, 0), max(y0, 0)
        if x1 <= x0 or y1 <= y0:
            raise ValueError(f"region {rect} lies outside the picture")
        return Counter(self.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1))

    def dominant(self, rect):
        """The colour most pixels of rect have: the background behind a text or a frame."""
        return self.colours(rect).most_common(1)[0][0]

    def strongest_contrast(self, rect, background):
        """The contrast to background of the pixel in rect that stands out most: a text's
        stems or a frame's line (anti-aliased edges are paler)."""
        return max(contrast(colour, background) for colour in self.colours(rect))

    def text_contrast(self, rect):
        """A text in rect against the background most of rect shows."""
        return self.strongest_contrast(rect, self.dominant(rect))

    def agreement(self, larger, factor):
        """The share of this picture's pixels whose colour matches the mean of the matching
        factor x factor block of a picture factor times as large."""
        if (larger.width, larger.height) != (self.width * factor, self.height * factor):
            raise ValueError("the larger picture is not exactly factor times as large")
        hits = 0
        for y in range(self.height):
            for x in range(self.width):
                block = [larger.pixel(factor * x + dx, factor * y + dy)
                         for dy in range(factor) for dx in range(factor)]
                mean = tuple(sum(channel) // len(block) for channel in zip(*block))
                hits += same_colour(self.pixel(x, y), mean)
        return hits / (self.width * self.height)


def same_colour(a, b):
    return all(abs(p - q) <= TOLERANCE for p, q in zip(a, b))


def inset(rect, margin):
    """rect shrunk by margin on every side: the inside of a box without its frame."""
    x, y, width, height = rect
    return x + margin, y + margin, width - 2 * margin, height - 2 * margin


def relative_luminance(colour):
    def linear(value):
        channel = value / 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(value) for value in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    """The contrast ratio of the web's accessibility guidelines: 1 (same) to 21 (black on
    white). Text needs 4.5:1, a control's frame 3:1."""
    darker, lighter = sorted((relative_luminance(first), relative_luminance(second)))
    return (lighter + 0.05) / (darker + 0.05)
