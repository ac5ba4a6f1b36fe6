#!/usr/bin/env python3
"""The window-definition compiler refuses a wrong setting line with its line, compiles every
committed definition, and its settings table agrees with the platform's readers."""
import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COMPILER = os.path.join(ROOT, "tools", "compile_window_definition.py")
MAIN_WINDOW = os.path.join(ROOT, "ui", "main_window.qvw")
WINDOW_IDS = os.path.join(ROOT, "ui", "window_ids.h")
sys.path.insert(0, os.path.join(ROOT, "tools"))
from window_settings_schema import BLOCK, FONT, INT, KINDS, TEXT  # noqa: E402


def compile_definition(path, *extra):
    """The compiler's exit code, its messages and the bytes it wrote (None when it wrote none)."""
    with tempfile.TemporaryDirectory() as out_dir:
        out = os.path.join(out_dir, "definition.bin")
        run = subprocess.run([sys.executable, COMPILER, path, "--binary", out, *extra],
                             capture_output=True, text=True)
        data = None
        if os.path.exists(out):
            with open(out, "rb") as f:
                data = f.read()
    return run.returncode, run.stderr, data


def line_of(lines, needle, start=0):
    """The 1-based number of the first line from `start` that holds `needle`."""
    for i in range(start, len(lines)):
        if needle in lines[i]:
            return i + 1
    raise AssertionError(f"no line holds {needle!r}")


class Workspace:
    """A scratch folder laid out like the repository, so that `file` settings resolve."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.dir.name, "ui"))
        os.symlink(os.path.join(ROOT, "assets"), os.path.join(self.dir.name, "assets"))

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def close(self):
        self.dir.cleanup()


def swap_with_next(lines, needle):
    i = line_of(lines, needle) - 1
    lines[i], lines[i + 1] = lines[i + 1], lines[i]


def put(lines, needle, text):
    lines[line_of(lines, needle) - 1] = text


def replace_in(lines, needle, old, new, start_needle=None):
    start = line_of(lines, start_needle) if start_needle else 0
    i = line_of(lines, needle, start) - 1
    assert old in lines[i]
    lines[i] = lines[i].replace(old, new)


class CompilerRefusesWrongLines(unittest.TestCase):
    """Each fault is made in a copy of the real definition; the compile must stop at the line
    named, say why, and write no output."""

    def setUp(self):
        self.ws = Workspace()
        with open(MAIN_WINDOW, encoding="utf-8") as f:
            self.lines = f.read().split("\n")

    def tearDown(self):
        self.ws.close()

    def assertRefused(self, lines, line, *words, ids=None):
        path = self.ws.write("ui/faulty.qvw", "\n".join(lines))
        extra = ["--ids", ids] if ids else []
        code, err, data = compile_definition(path, *extra)
        self.assertNotEqual(code, 0, "the compile went through")
        self.assertIsNone(data, "a refused definition still wrote its bytes")
        where = f"{ids or path}:{line}: "
        self.assertTrue(err.startswith(where), f"expected {where!r}, got {err!r}")
        for word in words:
            self.assertIn(word, err)

    def test_each_fault_is_refused_at_its_line(self):
        cases = []

        def case(title, edit, needle, *words, start=None):
            lines = list(self.lines)
            edit(lines)
            after = line_of(lines, start) if start else 0
            cases.append((title, lines, line_of(lines, needle, after), words))

        case("MaximizeBox misspelt",
             lambda ls: replace_in(ls, "MaximizeBox", "MaximizeBox", "MaximiseBox"),
             "MaximiseBox", "MaximiseBox is no setting of window", "did you mean MaximizeBox")
        case("MaximizeBox moved after MinimizeBox",
             lambda ls: swap_with_next(ls, "MaximizeBox"),
             "MinimizeBox", "expected MaximizeBox here", "MinimizeBox comes later")
        case("EscCloses deleted",
             lambda ls: ls.pop(line_of(ls, "EscCloses") - 1),
             "F1Help", "expected EscCloses here")
        case("an int setting written as text",
             lambda ls: replace_in(ls, "MaximizeBox", 'int   MaximizeBox        0',
                                   'text  MaximizeBox        "0"'),
             "MaximizeBox", "MaximizeBox is a setting of type int", "'text'")
        case("a block setting written as a font",
             lambda ls: replace_in(ls, "WindowIcon", "file  WindowIcon", "font  WindowIcon"),
             "WindowIcon", "WindowIcon is a setting of type block")
        case("a setting that the stated version does not store",
             lambda ls: replace_in(ls, "settings  6", "settings  6", "settings  1"),
             "ShowInTaskbar", "ShowInTaskbar is stored only from version 2 on",
             "expected BackgroundPicture here")
        case("a version newer than the reader knows",
             lambda ls: replace_in(ls, "settings  2", "settings  2", "settings  3"),
             "settings  3", "EditBox settings have versions 0 to 2, not 3", "layout")
        case("an unknown kind",
             lambda ls: replace_in(ls, "kind      Button", "Button", "PushButton"),
             "kind      PushButton", "unknown kind 'PushButton'")
        case("the last setting deleted",
             lambda ls: ls.pop(line_of(ls, "DataColumnName") - 1),
             "end", "version-2 EditBox settings record ends before DataColumnName",
             start="DataSourceName")
        case("one setting too many",
             lambda ls: ls.insert(line_of(ls, '"计算"'), "    int   TextEffect 0"),
             "TextEffect 0", "version-1 Button settings record ends after Caption",
             start='"计算"')
        case("a number beyond 32 bits",
             lambda ls: replace_in(ls, "TextColor", "0x000000FF", "0x1000000FF"),
             "0x1000000FF", "does not fit in 32 bits")
        case("a font of raw bytes one byte short",
             lambda ls: put(ls, "font  Font", "    bytes Font" + " 0" * 59),
             "bytes Font", "60-byte LOGFONT", "59 bytes")
        case("a misspelt event",
             lambda ls: replace_in(ls, "EventKeyUp", "EventKeyUp", "EventKeyUpp"),
             "EventKeyUpp", "unknown event 'EventKeyUpp'")
        case("a setting after a cut",
             lambda ls: ls.insert(line_of(ls, "int   DefaultButton"),
                                  "    cut before HorizontalAlign"),
             "HorizontalAlign", "cut above", start="cut before")
        case("a cut before a setting that is not the next",
             lambda ls: ls.insert(line_of(ls, "int   DefaultButton"), "    cut before Caption"),
             "cut before", "cut before Caption, but the next setting is HorizontalAlign")
        case("a record field given twice",
             lambda ls: ls.insert(line_of(ls, "rect      280 40 65 64"), "  rect      0 0 1 1"),
             "rect      0 0 1 1", "rect is given twice")
        case("a setting given twice",
             lambda ls: ls.insert(line_of(ls, "MinimizeBox"), "    int   MinimizeBox 1"),
             "MinimizeBox 1", "expected ControlBox here", "MinimizeBox is given twice")
        case("a record field after the settings",
             lambda ls: ls.insert(line_of(ls, "VerticalAlign"), "  taborder 1"),
             "taborder 1", "'taborder' comes before the settings")
        case("a binding whose handler is not in the table",
             lambda ls: replace_in(ls, "on        EventClicked", "ComputeAges", "ComputeAge"),
             "EventClicked ComputeAge", "handler ComputeAge is not in the handlers line")
        for title, lines, line, words in cases:
            with self.subTest(title):
                self.assertRefused(lines, line, *words)

    def test_every_setting_line_of_the_main_window_deleted_moved_renamed_or_retyped(self):
        sys.path.insert(0, os.path.dirname(COMPILER))
        import compile_window_definition as compiler
        kinds, events = compiler.read_platform_constants(compiler.PLATFORM_HEADER)
        path = os.path.join(self.ws.dir.name, "ui", "sweep.qvw")

        def refusal(lines):
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines))
            try:
                compiler.parse(path, kinds, events)
            except compiler.DefinitionError as e:
                return str(e)
            return None

        lines, in_settings, tried = self.lines, False, 0
        for i, line in enumerate(lines):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] in ("settings", "end", "unit"):
                in_settings = words[0] == "settings"
                continue
            if not in_settings:
                continue
            type_, name = words[0], words[1]
            following = lines[i + 1].split()
            changes = [("deleted", lines[:i] + lines[i + 1:])]
            if following[0] != "end" and following[0] != type_:
                changes.append(("swapped with the next", lines[:i] + [lines[i + 1], line] +
                                lines[i + 2:]))
            changes.append(("renamed", lines[:i] + [line.replace(name, name[:-1])] + lines[i + 1:]))
            for other in ("int", "text", "file", "font", "empty"):
                if other != type_:
                    changes.append((f"as {other}", lines[:i] + [line.replace(type_, other, 1)] +
                                    lines[i + 1:]))
            for change, changed in changes:
                with self.subTest(f"line {i + 1} {change}"):
                    tried += 1
                    err = refusal(changed)
                    self.assertIsNotNone(err, "compiled")
                    # A deleted last setting is missed at the line that closes the record,
                    # which moves up into its place.
                    self.assertTrue(err.startswith(f"{path}:{i + 1}: "), err)
        self.assertGreater(tried, 350)

    def test_an_id_that_differs_from_the_program_header_is_refused(self):
        with open(WINDOW_IDS, encoding="utf-8") as f:
            header = f.read().split("\n")
        for name, old, new in (("NominalAgeLabel", "0x16010019", "0x16010020"),
                               ("MainWindow", "0x52010001", "0x52010002")):
            with self.subTest(name):
                changed = list(header)
                replace_in(changed, name, old, new)
                ids = self.ws.write("ids.h", "\n".join(changed))
                self.assertRefused(self.lines, line_of(changed, name), name, new, old, ids=ids)
        changed = list(header)
        replace_in(changed, "ClockLabel", "ClockLabel", "ClockLabe")
        ids = self.ws.write("ids.h", "\n".join(changed))
        self.assertRefused(self.lines, line_of(changed, "ClockLabe"), "no unit ClockLabe", ids=ids)

    def test_kind_codes_come_from_the_platform_header(self):
        with open(os.path.join(ROOT, "platform", "include", "quorvel", "platform.h"),
                  encoding="utf-8") as f:
            header = f.read()
        moved = self.ws.write("platform.h", header.replace("UnitTypeButton = 0x0001000B",
                                                           "UnitTypeButton = 0x0001000C"))
        code, err, data = compile_definition(MAIN_WINDOW, "--platform-header", moved)
        self.assertEqual(code, 0, err)
        self.assertIn(bytes.fromhex("03000116 0c000100"), data)
        self.assertNotIn(bytes.fromhex("03000116 0b000100"), data)
        gone = self.ws.write("platform.h", header.replace("UnitTypeButton", "UnitTypeKnob"))
        code, err, _ = compile_definition(MAIN_WINDOW, "--platform-header", gone)
        self.assertNotEqual(code, 0)
        self.assertIn("UnitTypeButton", err)


class DeliberateFaults(unittest.TestCase):
    """The forms that store a wrong record on purpose store exactly what they say."""

    HEAD = "window W 0x52010001\nunit W\n  id 0x06010000\n  kind window\nend\nunit B\n" \
           "  id 0x16010003\n  kind Button\n"

    def setUp(self):
        self.ws = Workspace()

    def tearDown(self):
        self.ws.close()

    def assertSettingsOfButton(self, body, expected):
        """The template ends with the button's settings length and bytes: exactly `expected`."""
        code, err, data = compile_definition(self.ws.write("d.qvw", self.HEAD + body + "end\n"))
        self.assertEqual(code, 0, err)
        self.assertEqual(data[-len(expected) - 4:], len(expected).to_bytes(4, "little") + expected)

    def test_layout_cut_and_damaged_forms(self):
        lines = ("    int DefaultButton 1\n    int HorizontalAlign 2\n    int VerticalAlign 0\n"
                 "    empty ButtonPicture\n")
        head = bytes.fromhex("01000000 02000000 00000000 00000000")
        for title, body, expected in (
            ("a version stored on purpose", f"  settings 2 layout 1\n{lines}    empty Font\n"
             '    text Caption "OK"\n', bytes.fromhex("02000000") + head +
             bytes.fromhex("00000000 02000000") + b"OK"),
            ("a record cut on purpose", f"  settings 1\n{lines}    cut before Font\n",
             bytes.fromhex("01000000") + head),
            ("a field damaged on purpose", f"  settings 1\n{lines}    damaged Font 1 2 3\n"
             '    text Caption "OK"\n', bytes.fromhex("01000000") + head +
             bytes.fromhex("03000000 010203 02000000") + b"OK"),
        ):
            with self.subTest(title):
                self.assertSettingsOfButton(body, expected)


class CommittedDefinitions(unittest.TestCase):
    def test_every_definition_compiles(self):
        found = sorted(glob.glob(os.path.join(ROOT, "ui", "*.qvw")) +
                       glob.glob(os.path.join(ROOT, "tests", "**", "*.qvw"), recursive=True))
        self.assertIn(MAIN_WINDOW, found)
        self.assertGreaterEqual(len(found), 8)
        for path in found:
            with self.subTest(os.path.relpath(path, ROOT)):
                extra = ["--ids", WINDOW_IDS] if path == MAIN_WINDOW else []
                code, err, data = compile_definition(path, *extra)
                self.assertEqual(code, 0, err)
                self.assertTrue(data.startswith(b"QVWD"))


# The reader of each kind: its source, the function that reads the record, and the source that
# holds its newest version.
READERS = {
    "window": ("platform/core/window_settings.cpp", "ReadWindowSettings",
               "platform/core/window_settings.h"),
    "EditBox": ("platform/core/edit_box_settings.cpp", "ReadEditBoxSettings",
                "platform/core/edit_box_settings.h"),
    "Button": ("platform/core/button.cpp", "ReadButtonSettings", "platform/core/button.cpp"),
    "TransLabel": ("platform/interface/trans_label.cpp", "ReadLabelSettings",
                   "platform/interface/trans_label.cpp"),
}
READ_TYPES = {"I32": {INT}, "U32": {INT}, "Text": {TEXT}, "Block": {BLOCK, FONT}}


def reader_fields(source, function):
    """(type, first version, target) of each read in the reader, in the order it reads.

    A reader reads each field with one call, or runs one call over a list of property numbers
    (written inline, or as a table of {property, first version} pairs); a list yields one read
    of each of its entries, named by the property's constant."""
    body = source[source.index(f"bool {function}("):]
    body = body[:body.index("\n}\n")]
    fields = []
    loop = re.compile(r"for\s*\((?:const\s+)?\w+&?\s+\w+\s*:\s*(\{[^}]*\}|k\w+)\s*\)\s*\{")
    position = 0
    while True:
        found = loop.search(body, position)
        fields += single_reads(body[position:found.start() if found else len(body)])
        if not found:
            return fields
        # The loop's body: up to the brace that closes it.
        depth, end = 1, found.end()
        while depth:
            depth += {"{": 1, "}": -1}.get(body[end], 0)
            end += 1
        inner = body[found.end():end]
        type_ = re.search(r"in\.Read(I32|U32|Text|Block)\(", inner).group(1)
        entries = found.group(1)
        if entries.startswith("{"):
            fields += [(type_, 0, name) for name in re.findall(r"k\w+", entries)]
        else:
            table = re.search(entries + r"\[\]\s*=\s*\{(.*?)\};", source, re.S).group(1)
            fields += [(type_, int(since), name)
                       for name, since in re.findall(r"\{\s*(k\w+)\s*,\s*(\d+)\s*\}", table)]
        position = end


def single_reads(code):
    fields = []
    for statement in code.split(";"):
        gate = (re.search(r"version\s*>=\s*(\d+)", statement) or
                re.search(r"version\s*<\s*(\d+)\s*\|\|", statement))
        for type_, target in re.findall(r"in\.Read(I32|U32|Text|Block)\(&([\w.]+)\)", statement):
            fields.append((type_, int(gate.group(1)) if gate else 0, target))
    return fields


class SchemaMatchesReaders(unittest.TestCase):
    def test_each_kind_reads_what_the_schema_stores(self):
        for name, (reader, function, newest_source) in READERS.items():
            kind = KINDS[name]
            with self.subTest(name):
                with open(os.path.join(ROOT, reader), encoding="utf-8") as f:
                    fields = reader_fields(f.read(), function)
                with open(os.path.join(ROOT, newest_source), encoding="utf-8") as f:
                    newest = re.search(r"kNewest\w+SettingsVersion\s*=\s*(\d+)", f.read())
                self.assertEqual(int(newest.group(1)), kind.newest)
                self.assertEqual(len(fields), len(kind.settings))
                for setting, (type_, since, target) in zip(kind.settings, fields):
                    self.assertIn(setting.type, READ_TYPES[type_], setting.name)
                    self.assertEqual(setting.since, since, setting.name)
                    if target.startswith("s."):
                        self.assertTrue(setting.name.lower().endswith(target[2:].lower()),
                                        f"{setting.name} is read into {target}")
                    elif target.startswith("k"):
                        self.assertTrue(target.lower().endswith(setting.name.lower()) or
                                        setting.name.lower().endswith(target[5:].lower()),
                                        f"{setting.name} is read as {target}")

    def test_the_reader_parse_sees_a_reordered_reader(self):
        source = ("bool ReadX(const UnitRecord& record) {\n  ok = in.ReadI32(&s.a) && "
                  "in.ReadText(&s.caption);\n  if (ok && version >= 3) ok = in.ReadBlock(&s.font);"
                  "\n}\n")
        self.assertEqual(reader_fields(source, "ReadX"),
                         [("I32", 0, "s.a"), ("Text", 0, "s.caption"), ("Block", 3, "s.font")])

    def test_the_reader_parse_expands_lists_of_property_numbers(self):
        source = ("constexpr Stored kStored[] = {\n    {kXWidth, 0}, {kXShape, 3},\n};\n"
                  "bool ReadX(const UnitRecord& record) {\n"
                  "  for (const Stored& n : kStored) {\n    if (version < n.version) continue;\n"
                  "    if (!in.ReadI32(&value)) return false;\n  }\n"
                  "  for (int32_t property : {kXColor, kXMode}) {\n"
                  "    if (!in.ReadI32(&value)) return false;\n  }\n"
                  "  bool ok = version < 6 || in.ReadText(&s.className);\n"
                  "  ok = ok && in.ReadBlock(&s.picture);\n}\n")
        self.assertEqual(reader_fields(source, "ReadX"),
                         [("I32", 0, "kXWidth"), ("I32", 3, "kXShape"), ("I32", 0, "kXColor"),
                          ("I32", 0, "kXMode"), ("Text", 6, "s.className"),
                          ("Block", 0, "s.picture")])


if __name__ == "__main__":
    unittest.main()
