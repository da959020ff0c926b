"""Colours in screenshots. The text cursor blinks and text is anti-aliased, so screenshots are
judged by the colours of regions, never byte for byte."""

import subprocess

AQUA = (0x00, 0xFF, 0xFF)
RED = (0xFF, 0x00, 0x00)
TOLERANCE = 24  # largest per-channel difference that still counts as the same colour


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
