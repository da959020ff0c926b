# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What the window must show for an entry, worked out here with Python's unbounded integers
rather than taken from the program or its conversion library, so that a fault there cannot hide
in the expected texts.

The rules, as a person reads them in the window:
- An entry is read after optional leading blanks as a decimal number with an optional sign, or
  as a hexadecimal number after "$", "x", "X", "0x" or "0X". Reading stops at the first
  character that does not fit, and the number read so far counts.
- A decimal digit is taken only while the number so far is at most 2^31 // 10, and a hex digit
  only while it is below 2^28, so the number always fits 32 bits; a decimal number that still
  ends above the 32-bit signed range counts as stopped one place past its end. A reading that
  stopped early drops the sign.
- "to big" shows when reading stopped at position 10, 11 or 12 (1-based), which only an
  overflow near the end of the eleven-character entry can cause.
- Opcode = P + 0x8000 (Write) or P + 0xB000 (Read), modulo 2^32; operand = the value itself.
- Device order lists the four bytes least significant first; Siemens order swaps the two bytes
  of each 16-bit word of device order.
"""

from dataclasses import dataclass

MODE_BITS = {"Write": 0x8000, "Read": 0xB000}
MAX_ENTRY_LENGTH = 11
_DECIMAL_LIMIT = 2**31 // 10
_HEX_LIMIT = 2**28
_TOO_BIG_POSITIONS = (10, 11, 12)


@dataclass(frozen=True)
class Shown:
    device: str
    siemens: str
    too_big: bool


def read_entry(text):
    """(value as a 32-bit pattern, 1-based position where reading stopped, 0 when the whole
    text was read)."""
    i = len(text) - len(text.lstrip(" "))
    if i == len(text):  # empty, or only blanks
        return 0, len(text) + 1
    prefix = next((p for p in ("0x", "0X", "$", "x", "X") if text.startswith(p, i)), "")
    sign = "" if prefix or text[i] not in "+-" else text[i]
    start = i + len(prefix) + len(sign)
    if start == len(text):  # nothing after a sign stops one place past the end, a prefix two
        return 0, len(text) + (2 if prefix else 1)
    base, digits, keeps_going = ((16, "0123456789abcdefABCDEF", lambda n: n < _HEX_LIMIT)
                                 if prefix else
                                 (10, "0123456789", lambda n: n <= _DECIMAL_LIMIT))
    number = 0
    for position, char in enumerate(text[start:], start + 1):
        if char not in digits or not keeps_going(number):
            return number, position  # a stopped reading drops the sign
        number = number * base + int(char, 16)
    if prefix:
        return number, 0
    if sign == "-":
        return -number % 2**32, 0 if number <= 2**31 else len(text) + 1
    return number, 0 if number < 2**31 else len(text) + 1


def _byte_texts(value):
    device = [f"{byte:02X}" for byte in value.to_bytes(4, "little")]
    siemens = [device[1], device[0], device[3], device[2]]
    return " ".join(device), " ".join(siemens)


def opcode(text, mode):
    """The opcode boxes and the warning for P entry text and mode "Write" or "Read"."""
    value, stop = read_entry(text)
    return Shown(*_byte_texts((value + MODE_BITS[mode]) % 2**32), stop in _TOO_BIG_POSITIONS)


def operand(text):
    """The operand boxes and the warning for a parameter value entry text."""
    value, stop = read_entry(text)
    return Shown(*_byte_texts(value), stop in _TOO_BIG_POSITIONS)
