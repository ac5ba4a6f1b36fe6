#!/usr/bin/env python3
"""Turns a readable window definition (.qvw) into the bytes the platform reads.

The output is a C++ source holding the template bytes and, when the definition names handlers,
the program's handler table in the order of its `handlers` line (a binding stores an index into
that table). Texts are written in UTF-8 in the .qvw and stored as code page 936.

Layout of the bytes (little-endian), as platform/core/window_template.h reads it:
  "QVWD", u32 format version 1, u32 handler count, u32 window count, then per window:
  u32 window id, u32 record count, records; a record: u32 id, u32 kind, text name,
  i32 left, top, width, height, u32 mouse pointer, text tag, u32 flags, i32 tab order,
  u32 binding count, (i32 event, i32 handler) pairs, u32 settings length, settings bytes.

Each setting line names its type, the setting and its value; the lines are checked against the
kind's settings record (tools/window_settings_schema.py): every setting of the stated version,
in stored order, with the right type. A record that is wrong on purpose says so:
  settings 7 layout 6   stores version 7 with the settings of version 6
  cut before Caption    the record ends here, before Caption and the settings after it
  damaged Font 0x.. ..  a byte block stored as given, whatever its shape should be
Kind codes and event numbers come from the platform's header; `--ids` holds the program's id
constants against the definition.
"""
import argparse
import difflib
import os
import re
import shlex
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_settings_schema import BLOCK, FONT, INT, KINDS, TEXT, settings_of  # noqa: E402

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
PLATFORM_HEADER = os.path.join(TOOLS_DIR, "..", "platform", "include", "quorvel", "platform.h")

FLAGS = {"visible": 1, "disabled": 2, "tabstop": 4}


class DefinitionError(Exception):
    pass


def read_platform_constants(path):
    """The unit kind codes and event numbers as the platform's header defines them."""
    constants = {}
    pattern = re.compile(r"constexpr\s+u?int32_t\s+(UnitType\w+|Event\w+)\s*=\s*(-?\w+)\s*;")
    with open(path, encoding="utf-8") as f:
        for match in pattern.finditer(f.read()):
            constants[match.group(1)] = int(match.group(2), 0)
    kinds = {}
    for name, kind in KINDS.items():
        if kind.code_constant not in constants:
            raise DefinitionError(f"{path}: no {kind.code_constant} for the kind {name}")
        kinds[name] = constants[kind.code_constant]
    events = {n: v for n, v in constants.items() if n.startswith("Event")}
    return kinds, events


def number(token):
    try:
        return int(token, 0)
    except ValueError:
        raise DefinitionError(f"'{token}' is not a number") from None


def gbk(text):
    try:
        return text.encode("gbk")
    except UnicodeEncodeError:
        raise DefinitionError(f"'{text}' has a character outside code page 936") from None


def u32(v):
    return struct.pack("<I", v & 0xFFFFFFFF)


def i32(v):
    return struct.pack("<i", v)


def text_field(b):
    return u32(len(b)) + b


def logfont(tokens):
    # height width escapement orientation weight italic underline strikeout charset
    # outprecision clipprecision quality pitchandfamily "face"
    if len(tokens) != 14:
        raise DefinitionError("a font takes 13 numbers and a face name")
    nums = [number(t) for t in tokens[:13]]
    face = gbk(tokens[13])
    if len(face) > 31:
        raise DefinitionError("a face name holds at most 31 bytes")
    data = struct.pack("<5i8B", *nums[:5], *nums[5:13]) + face.ljust(32, b"\0")
    assert len(data) == 60
    return data


class Record:
    def __init__(self, name):
        self.name = name
        self.id = None
        self.kind = None
        self.kind_name = None
        self.stored_name = b""
        self.rect = (0, 0, 0, 0)
        self.pointer = 0
        self.tag = b""
        self.flags = 0
        self.taborder = 0
        self.bindings = []
        self.settings = None  # bytes, or None for no settings record

    def encode(self, handler_index):
        out = u32(self.id) + u32(self.kind) + text_field(self.stored_name)
        out += b"".join(i32(v) for v in self.rect)
        out += u32(self.pointer) + text_field(self.tag) + u32(self.flags) + i32(self.taborder)
        out += u32(len(self.bindings))
        for event, handler, _ in self.bindings:
            index = -1 if handler == "none" else handler_index(handler)
            out += i32(event) + i32(index)
        settings = self.settings or b""
        out += u32(len(settings)) + settings
        return out


class SettingsRecord:
    """The settings lines of one unit, checked against its kind's record as they come."""

    def __init__(self, kind, version, layout):
        self.kind = kind
        self.layout = layout  # the version whose settings the lines must give
        self.expected = settings_of(kind, layout)
        self.data = i32(version)
        self.given = 0
        self.cut = False

    def add(self, form, args, resolve):
        if self.cut:
            raise DefinitionError("the record is cut above: no setting may follow")
        if form == "cut":
            self.cut_before(args)
            return
        if not args:
            raise DefinitionError("a setting line names its type, the setting and its value")
        name, values = args[0], args[1:]
        if self.given == len(self.expected):
            raise DefinitionError(f"{self.describe()} ends after {self.expected[-1].name}: "
                                  f"{name} {self.not_here(name)}")
        want = self.expected[self.given]
        if name != want.name:
            raise DefinitionError(f"expected {want.name} here: {name} {self.not_here(name)}")
        self.data += encode_setting(want, form, values, resolve)
        self.given += 1

    def cut_before(self, args):
        if len(args) != 2 or args[0] != "before":
            raise DefinitionError("a cut names the setting it comes before: cut before NAME")
        if self.given == len(self.expected):
            raise DefinitionError(f"{self.describe()} is complete: there is nothing to cut")
        want = self.expected[self.given]
        if args[1] != want.name:
            raise DefinitionError(f"the record is cut before {args[1]}, but the next setting "
                                  f"is {want.name}")
        self.cut = True

    def finish(self):
        if not self.cut and self.given < len(self.expected):
            missing = self.expected[self.given].name
            raise DefinitionError(f"{self.describe()} ends before {missing} "
                                  f"(write 'cut before {missing}' where a record ends early on "
                                  f"purpose)")

    def describe(self):
        return f"a version-{self.layout} {self.kind.name} settings record"

    def not_here(self, name):
        names = [s.name for s in self.kind.settings]
        if name not in names:
            close = difflib.get_close_matches(name, names, 1)
            hint = f" (did you mean {close[0]}?)" if close else ""
            return f"is no setting of {self.kind.name}{hint}"
        setting = self.kind.settings[names.index(name)]
        if setting.since > self.layout:
            return (f"is stored only from version {setting.since} on, and this record is "
                    f"version {self.layout}")
        order = [s.name for s in self.expected]
        if order.index(name) < self.given:
            return "is given twice"
        return "comes later: a setting before it is missing, or the lines are out of order"


# The line forms of a setting, and the types of setting each may fill.
FORMS = {
    "int": {INT},
    "text": {TEXT},
    "file": {BLOCK},
    "bytes": {BLOCK, FONT},
    "font": {FONT},
    "empty": {BLOCK, FONT},
    "nofont": {FONT},
    "damaged": {BLOCK, FONT, TEXT},
}
LOGFONT_SIZE = 60


def encode_setting(setting, form, values, resolve):
    if form not in FORMS:
        raise DefinitionError(f"unknown setting type '{form}'")
    if setting.type not in FORMS[form]:
        fitting = " or ".join(f for f in FORMS if setting.type in FORMS[f] and f != "damaged")
        raise DefinitionError(f"{setting.name} is a setting of type {setting.type}: '{form}' does "
                              f"not fit it (use {fitting})")
    counts = {"int": 1, "text": 1, "file": 1, "empty": 0, "nofont": 0}
    if form in counts and len(values) != counts[form]:
        raise DefinitionError(f"'{form} {setting.name}' takes {counts[form]} value(s), "
                              f"not {len(values)}")
    if form == "int":
        value = number(values[0])
        if not -0x80000000 <= value <= 0xFFFFFFFF:
            raise DefinitionError(f"{setting.name} {values[0]} does not fit in 32 bits")
        return i32(value) if value < 0x80000000 else u32(value)
    if form == "text":
        return text_field(gbk(values[0]))
    if form == "file":
        with open(resolve(values[0]), "rb") as f:
            return text_field(f.read())
    if form == "font":
        return text_field(logfont(values))
    if form in ("empty", "nofont"):
        return u32(0)
    data = bytes(byte(v) for v in values)
    if form == "bytes" and setting.type == FONT and len(data) != LOGFONT_SIZE:
        raise DefinitionError(f"{setting.name} holds a {LOGFONT_SIZE}-byte LOGFONT, these are "
                              f"{len(data)} bytes (write 'damaged' for a field broken on purpose)")
    return text_field(data)


def byte(token):
    value = number(token)
    if not 0 <= value <= 0xFF:
        raise DefinitionError(f"{token} is not a byte")
    return value


def parse(path, kinds, events):
    base = os.path.dirname(os.path.abspath(path))
    root = os.path.normpath(os.path.join(base, ".."))
    handlers, headers, windows = [], [], []
    current_window = None
    record = None
    settings = None
    fields = set()

    def resolve(p):
        for candidate in (os.path.join(base, p), os.path.join(root, p)):
            if os.path.exists(candidate):
                return candidate
        raise DefinitionError(f"file not found: {p}")

    def close_record():
        if record is not None and (record.id is None or record.kind is None):
            raise DefinitionError(f"unit {record.name} needs an id and a kind")
        if settings is not None:
            settings.finish()
            record.settings = settings.data

    lineno = 0
    try:
        with open(path, encoding="utf-8") as f:
            for lineno, raw in enumerate(f, 1):
                tokens = shlex.split(raw, comments=True)
                if not tokens:
                    continue
                key, args = tokens[0], tokens[1:]
                if key in ("handlers", "include", "window", "unit", "end"):
                    close_record()
                    record, settings, fields = None, None, set()
                if key == "handlers":
                    handlers.extend(args)
                elif key == "include":
                    headers.extend(args)
                elif key == "window":
                    if len(args) != 2:
                        raise DefinitionError("window takes a name and an id")
                    current_window = {"name": args[0], "id": number(args[1]), "records": []}
                    windows.append(current_window)
                elif key == "unit":
                    if current_window is None:
                        raise DefinitionError("a unit stands inside a window")
                    if len(args) != 1:
                        raise DefinitionError("unit takes a name")
                    record = Record(args[0])
                    current_window["records"].append(record)
                elif key == "end":
                    pass
                elif record is None:
                    raise DefinitionError(f"'{key}' outside a unit")
                elif settings is not None:
                    if key in RECORD_FIELDS or key == "settings":
                        raise DefinitionError(f"'{key}' comes before the settings")
                    settings.add(key, args, resolve)
                elif key == "settings":
                    settings = start_settings(record, args)
                else:
                    record_field(record, key, args, kinds, events, fields, lineno)
            close_record()
            # A binding's handler is looked up once the whole file is read; a fault names the
            # binding's line.
            for window in windows:
                for r in window["records"]:
                    for _, handler, lineno in r.bindings:
                        if handler != "none" and handler not in handlers:
                            raise DefinitionError(f"handler {handler} is not in the handlers line")
    except DefinitionError as e:
        raise DefinitionError(f"{path}:{lineno}: {e}") from e
    except (ValueError, struct.error) as e:
        raise DefinitionError(f"{path}:{lineno}: {e}") from e
    return handlers, headers, windows


def start_settings(record, args):
    if record.kind is None:
        raise DefinitionError("the kind comes before the settings")
    kind = KINDS[record.kind_name]
    version = number(args[0]) if args else None
    if len(args) == 3 and args[1] == "layout":
        layout = number(args[2])
        if not 0 <= layout <= kind.newest:
            raise DefinitionError(f"{kind.name} settings have versions 0 to {kind.newest}, "
                                  f"not {layout}")
    elif len(args) == 1:
        layout = version
        if not 0 <= version <= kind.newest:
            raise DefinitionError(
                f"{kind.name} settings have versions 0 to {kind.newest}, not {version} "
                f"(write 'settings {version} layout N' to store it on purpose)")
    else:
        raise DefinitionError("settings takes a version, and 'layout N' after one on purpose")
    return SettingsRecord(kind, version, layout)


# The fields of a unit record with the number of values each takes (None: any number).
RECORD_FIELDS = {"id": 1, "kind": 1, "name": 1, "rect": 4, "pointer": 1, "tag": 1, "flags": None,
                 "taborder": 1, "on": 2}


def record_field(record, key, args, kinds, events, fields, lineno):
    if key not in RECORD_FIELDS:
        raise DefinitionError(f"unknown word '{key}'")
    count = RECORD_FIELDS[key]
    if count is not None and len(args) != count:
        raise DefinitionError(f"{key} takes {count} value(s), not {len(args)}")
    if key != "on":
        if key in fields:
            raise DefinitionError(f"{key} is given twice")
        fields.add(key)
    if key == "id":
        record.id = number(args[0])
    elif key == "kind":
        if args[0] not in kinds:
            raise DefinitionError(f"unknown kind '{args[0]}' (the kinds: {', '.join(kinds)})")
        record.kind_name = args[0]
        record.kind = kinds[args[0]]
    elif key == "name":
        record.stored_name = gbk(args[0])
    elif key == "rect":
        record.rect = tuple(number(a) for a in args)
    elif key == "pointer":
        record.pointer = number(args[0])
    elif key == "tag":
        record.tag = gbk(args[0])
    elif key == "flags":
        for a in args:
            if a not in FLAGS:
                raise DefinitionError(f"unknown flag '{a}' (the flags: {', '.join(FLAGS)})")
            record.flags |= FLAGS[a]
    elif key == "taborder":
        record.taborder = number(args[0])
    elif key == "on":
        if args[0] in events:
            event = events[args[0]]
        elif re.fullmatch(r"-?\d+", args[0]):
            event = int(args[0])
        else:
            raise DefinitionError(f"unknown event '{args[0]}'")
        record.bindings.append((event, args[1], lineno))


def read_id_constants(path):
    """The program's `constexpr WindowId/UnitId Name = value;` lines, with their line numbers."""
    pattern = re.compile(r"constexpr\s+(WindowId|UnitId)\s+(\w+)\s*=\s*(\w+)\s*;")
    found = []
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            match = pattern.search(line)
            if match:
                found.append((lineno, match.group(1), match.group(2), int(match.group(3), 0)))
    return found


def check_ids(path, windows):
    """Every id the program names must be the one the definition gives that window or unit."""
    window_ids = {w["name"]: w["id"] for w in windows}
    unit_ids = {}
    for w in windows:
        for r in w["records"][1:]:
            unit_ids.setdefault(r.name, set()).add(r.id)
    for lineno, type_, name, value in read_id_constants(path):
        table = window_ids if type_ == "WindowId" else unit_ids
        if name not in table:
            raise DefinitionError(f"{path}:{lineno}: the definition holds no "
                                  f"{'window' if type_ == 'WindowId' else 'unit'} {name}")
        ids = table[name] if type_ == "UnitId" else {table[name]}
        if value not in ids:
            given = ", ".join(f"0x{v:08X}" for v in sorted(ids))
            raise DefinitionError(f"{path}:{lineno}: {name} is 0x{value:08X} here and {given} "
                                  f"in the definition")


def encode(handlers, windows):
    def handler_index(name):
        if name not in handlers:
            raise DefinitionError(f"handler {name} is not in the handlers line")
        return handlers.index(name)

    out = b"QVWD" + u32(1) + u32(len(handlers)) + u32(len(windows))
    for w in windows:
        out += u32(w["id"]) + u32(len(w["records"]))
        for r in w["records"]:
            out += r.encode(handler_index)
    return out


def emit_cpp(data, handlers, headers, prefix, source_name):
    lines = [
        f"// Generated from {source_name} by tools/compile_window_definition.py. Do not edit.",
        "#include <cstdint>",
        '#include "quorvel/platform.h"',
    ]
    lines += [f'#include "{h}"' for h in headers]
    if handlers:
        lines.append(f"extern const Handler {prefix}Handlers[] = {{")
        lines += [f"    Handler(&{h})," for h in handlers]
        lines.append("};")
    lines.append(f"alignas(4) extern const unsigned char {prefix}TemplateData[] = {{")
    for i in range(0, len(data), 16):
        lines.append("    " + ", ".join(f"0x{b:02x}" for b in data[i:i + 16]) + ",")
    lines.append("};")
    lines.append(f"extern const uint32_t {prefix}TemplateSize = {len(data)};")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("definition")
    parser.add_argument("--cpp", help="write a C++ source here")
    parser.add_argument("--binary", help="write the raw template bytes here")
    parser.add_argument("--prefix", default="Window", help="prefix of the emitted symbols")
    parser.add_argument("--platform-header", default=PLATFORM_HEADER,
                        help="the header whose kind codes and event numbers the definition uses")
    parser.add_argument("--ids", action="append", default=[],
                        help="a header of WindowId and UnitId constants that must match")
    args = parser.parse_args()
    try:
        kinds, events = read_platform_constants(args.platform_header)
        handlers, headers, windows = parse(args.definition, kinds, events)
        for ids in args.ids:
            check_ids(ids, windows)
        data = encode(handlers, windows)
    except DefinitionError as e:
        print(e, file=sys.stderr)
        return 1
    if args.cpp:
        text = emit_cpp(data, handlers, headers, args.prefix, os.path.basename(args.definition))
        with open(args.cpp, "w", encoding="utf-8") as f:
            f.write(text)
    if args.binary:
        with open(args.binary, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
