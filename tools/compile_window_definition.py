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
"""
import argparse
import os
import shlex
import struct
import sys

KINDS = {
    "window": 0x00010001,
    "EditBox": 0x00010005,
    "Button": 0x0001000B,
    "TransLabel": 0x00020005,
}

EVENTS = {
    "EventCreated": 0, "EventClicked": 0, "EventContentChanged": 0,
    "EventCloseAsked": 1, "EventDestroyed": 2, "EventMoved": 3, "EventResized": 4,
    "EventActivated": 5, "EventDeactivated": 6, "EventFirstActivated": 8,
    "EventShown": 10, "EventHidden": 11, "EventClosing": 12,
    "EventLeftDown": -1, "EventLeftUp": -2, "EventDoubleClick": -3, "EventRightDown": -4,
    "EventRightUp": -5, "EventMouseMove": -6, "EventGotFocus": -7, "EventLostFocus": -8,
    "EventKeyDown": -9, "EventKeyUp": -10, "EventChar": -11, "EventWheel": -12,
}

FLAGS = {"visible": 1, "disabled": 2, "tabstop": 4}


class DefinitionError(Exception):
    pass


def number(token):
    return int(token, 0)


def gbk(text):
    return text.encode("gbk")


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
        self.stored_name = b""
        self.rect = (0, 0, 0, 0)
        self.pointer = 0
        self.tag = b""
        self.flags = 0
        self.taborder = 0
        self.bindings = []
        self.settings = None  # bytes, or None for no settings record

    def encode(self, handler_index):
        if self.id is None or self.kind is None:
            raise DefinitionError(f"unit {self.name} needs an id and a kind")
        out = u32(self.id) + u32(self.kind) + text_field(self.stored_name)
        out += b"".join(i32(v) for v in self.rect)
        out += u32(self.pointer) + text_field(self.tag) + u32(self.flags) + i32(self.taborder)
        out += u32(len(self.bindings))
        for event, handler in self.bindings:
            index = -1 if handler == "none" else handler_index(handler)
            out += i32(event) + i32(index)
        settings = self.settings or b""
        out += u32(len(settings)) + settings
        return out


def parse(path):
    base = os.path.dirname(os.path.abspath(path))
    root = os.path.normpath(os.path.join(base, ".."))
    handlers, headers, windows = [], [], []
    current_window = None
    record = None
    in_settings = False

    def resolve(p):
        for candidate in (os.path.join(base, p), os.path.join(root, p)):
            if os.path.exists(candidate):
                return candidate
        raise DefinitionError(f"file not found: {p}")

    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            try:
                tokens = shlex.split(raw, comments=True)
                if not tokens:
                    continue
                key, args = tokens[0], tokens[1:]
                if key == "handlers":
                    handlers.extend(args)
                elif key == "include":
                    headers.extend(args)
                elif key == "window":
                    current_window = {"name": args[0], "id": number(args[1]), "records": []}
                    windows.append(current_window)
                    record, in_settings = None, False
                elif key == "unit":
                    if current_window is None:
                        raise DefinitionError("a unit stands inside a window")
                    record = Record(args[0])
                    current_window["records"].append(record)
                    in_settings = False
                elif key == "end":
                    record, in_settings = None, False
                elif record is None:
                    raise DefinitionError(f"'{key}' outside a unit")
                elif key == "settings":
                    record.settings = i32(number(args[0]))
                    in_settings = True
                elif in_settings:
                    record.settings += setting(key, args, resolve)
                elif key == "id":
                    record.id = number(args[0])
                elif key == "kind":
                    if args[0] in KINDS:
                        record.kind = KINDS[args[0]]
                    else:
                        record.kind = number(args[0])
                elif key == "name":
                    record.stored_name = gbk(args[0])
                elif key == "rect":
                    record.rect = tuple(number(a) for a in args)
                    if len(record.rect) != 4:
                        raise DefinitionError("rect takes left top width height")
                elif key == "pointer":
                    record.pointer = number(args[0])
                elif key == "tag":
                    record.tag = gbk(args[0])
                elif key == "flags":
                    for a in args:
                        record.flags |= FLAGS[a]
                elif key == "taborder":
                    record.taborder = number(args[0])
                elif key == "on":
                    event = EVENTS[args[0]] if args[0] in EVENTS else number(args[0])
                    record.bindings.append((event, args[1]))
                else:
                    raise DefinitionError(f"unknown word '{key}'")
            except (DefinitionError, KeyError, IndexError, ValueError) as e:
                raise DefinitionError(f"{path}:{lineno}: {e}") from e
    return handlers, headers, windows


def setting(kind, args, resolve):
    # Every setting line names its type, then the setting, then the value.
    if len(args) < 1:
        raise DefinitionError("a setting needs a name")
    values = args[1:]
    if kind == "int":
        return i32(number(values[0])) if number(values[0]) < 0x80000000 else u32(number(values[0]))
    if kind == "text":
        return text_field(gbk(values[0]) if values else b"")
    if kind == "file":
        with open(resolve(values[0]), "rb") as f:
            return text_field(f.read())
    if kind == "bytes":
        return text_field(bytes(number(v) for v in values))
    if kind == "font":
        return text_field(logfont(values))
    if kind == "nofont" or kind == "empty":
        return u32(0)
    raise DefinitionError(f"unknown setting type '{kind}'")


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
    args = parser.parse_args()
    try:
        handlers, headers, windows = parse(args.definition)
        data = encode(handlers, windows)
    except DefinitionError as e:
        print(f"error: {e}", file=sys.stderr)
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
