# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What the decoder window must show for typed bus bytes, worked out here in Python rather than
taken from the program or its conversion library, so that a fault there cannot hide in the
expected texts.

The rules, as a person reads them in the window:
- The entry holds four bytes as hexadecimal pairs, in either case, with or without blanks
  between the pairs; blanks before, between and after the pairs do not count.
- Device order lists bus bytes 7 8 9 10, the least significant byte first; Siemens order lists
  bytes 8 7 10 9.
- Anything else gives no value, only a reason: the first character that is no hex digit (by
  position, counted in characters from 1, and named in quotation marks when it is visible ASCII,
  else as U+XXXX), a blank after an odd number of digits with a digit after it (a blank that
  splits a pair), or a digit count other than eight.
- The value shows as signed and unsigned decimal, as "$" and eight hex digits, and as the same
  bytes in the order not typed.
"""

from dataclasses import dataclass

ORDERS = ("device", "Siemens")
HEX_DIGITS = "0123456789abcdefABCDEF"


@dataclass(frozen=True)
class Decoded:
    signed: str = ""
    unsigned: str = ""
    hex: str = ""
    other: str = ""
    reason: str = ""


def _name(char):
    code = ord(char)
    return f'"{char}"' if 0x20 < code < 0x7F else f"U+{code:04X}"


def _byte_text(byte_values):
    return " ".join(f"{b:02X}" for b in byte_values)


def decode(entry, order):
    digits = []
    split_at = None
    for position, char in enumerate(entry, start=1):
        if char == " ":
            if len(digits) % 2 == 1 and split_at is None:
                split_at = position
        elif char not in HEX_DIGITS:
            return Decoded(reason=f"{_name(char)} at position {position} is not a hex digit")
        elif split_at is not None:
            return Decoded(reason=f"blank at position {split_at} splits a pair of hex digits")
        else:
            digits.append(char)
    if not digits:
        return Decoded()
    if len(digits) != 8:
        return Decoded(reason=f"8 hex digits needed, {len(digits)} found")
    typed = [int("".join(digits[i:i + 2]), 16) for i in range(0, 8, 2)]
    # Bus bytes 7, 8, 9, 10 in typed order, least significant first.
    bus = typed if order == "device" else [typed[1], typed[0], typed[3], typed[2]]
    value = sum(byte << (8 * i) for i, byte in enumerate(bus))
    signed = value - 2**32 if value >= 2**31 else value
    other = [bus[1], bus[0], bus[3], bus[2]] if order == "device" else bus
    return Decoded(str(signed), str(value), f"${value:08X}", _byte_text(other))
