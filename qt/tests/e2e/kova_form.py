# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The converter window's widgets, by role and accessible name (set in layout/tform1.ui), and
the few things a person does with them."""

import expected
from program_window import ProgramWindow

P_ENTRY = ("text", "parameter number P")
VALUE_ENTRY = ("text", "parameter value")
OPCODE_DEVICE = ("text", "opcode bytes 5 and 6, device order")
OPCODE_SIEMENS = ("text", "opcode bytes 6 and 5, Siemens order")
OPERAND_DEVICE = ("text", "operand bytes 7, 8, 9 and 10, device order")
OPERAND_SIEMENS = ("text", "operand bytes 8, 7, 10 and 9, Siemens order")
RESULT_BOXES = (OPCODE_DEVICE, OPCODE_SIEMENS, OPERAND_DEVICE, OPERAND_SIEMENS)
ENTRIES = (P_ENTRY, VALUE_ENTRY)
MEMO = ("text", "handshake steps")
CHOICE = ("panel", "parameter write or read")
TOO_BIG = ("label", "to big")
MODE_BUTTONS = {mode: ("radio button", mode) for mode in expected.MODE_BITS}

APPLICATION_NAME = "Wendel_KOVA-PB-DP_engl"
TITLE = "KOVA-Profibus-DP - write/read parameter - decimal -> HEX"
CLIENT_SIZE = (443, 391)  # at scale factor 1

# GNOME with its dark style, as Qt sees it through its GTK platform theme (qt6-gtk-platformtheme).
DARK_DESKTOP = {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark",
                "QT_QPA_PLATFORMTHEME": "gtk3"}


def start(session, program, extra_env=None):
    return ProgramWindow(session, session.start_program([program], extra_env))


def replace_entry(window, entry, text):
    """Clicks into the entry, selects all of it and types text over it."""
    window.click(window.find(*entry))
    window.key("ctrl+a")
    window.type(text)


def expect_opcode(window, shown):
    window.expect("opcode in device order", lambda: window.text(window.find(*OPCODE_DEVICE)),
                  shown.device)
    window.expect("opcode in Siemens order", lambda: window.text(window.find(*OPCODE_SIEMENS)),
                  shown.siemens)


def expect_operand(window, shown):
    window.expect("operand in device order",
                  lambda: window.text(window.find(*OPERAND_DEVICE)), shown.device)
    window.expect("operand in Siemens order",
                  lambda: window.text(window.find(*OPERAND_SIEMENS)), shown.siemens)


def expect_warning(window, showing):
    window.expect('"to big" showing', lambda: window.has_state(window.find(*TOO_BIG), "showing"),
                  showing)


def enter_typical_state(window, p_text="100", value_text="100000"):
    """P and value typed with Write selected, waited for until the boxes show them."""
    replace_entry(window, P_ENTRY, p_text)
    expect_opcode(window, expected.opcode(p_text, "Write"))
    replace_entry(window, VALUE_ENTRY, value_text)
    expect_operand(window, expected.operand(value_text))
