"""The settings record of each unit kind, as the platform's readers take it apart.

A record starts with its version; then come the settings of that version in the order below.
A setting marked with a later version is stored only from that version on; an older record
lacks it and the reader keeps the default. The readers are platform/core/window_settings.cpp,
platform/core/edit_box_settings.cpp, platform/core/button.cpp and
platform/interface/trans_label.cpp; tests/tools/compiler_tests.py holds this table against them.

Types: INT is a 32-bit number, TEXT a length and code-page-936 bytes, BLOCK a length and any
bytes (a picture, an icon or a sound), FONT a block that holds a 60-byte LOGFONT.
"""
from collections import namedtuple

INT, TEXT, BLOCK, FONT = "int", "text", "block", "font"

Setting = namedtuple("Setting", "name type since")
Kind = namedtuple("Kind", "name code_constant newest settings")


def _settings(*rows):
    return tuple(Setting(name, type_, since) for name, type_, since in rows)


KINDS = {
    kind.name: kind
    for kind in (
        Kind("window", "UnitTypeWindow", 6, _settings(
            ("BorderStyle", INT, 0),
            ("PictureMode", INT, 0),
            ("BackgroundColor", INT, 0),
            ("MaximizeBox", INT, 0),
            ("MinimizeBox", INT, 0),
            ("ControlBox", INT, 0),
            ("PositionMode", INT, 0),
            ("Movable", INT, 0),
            ("MusicPlayMode", INT, 0),
            ("EnterMovesFocus", INT, 0),
            ("EscCloses", INT, 0),
            ("F1Help", INT, 0),
            ("HelpContext", INT, 0),
            ("ShowInTaskbar", INT, 2),
            ("DragAnywhere", INT, 3),
            ("WindowShape", INT, 3),
            ("AlwaysOnTop", INT, 4),
            ("KeepCaptionActive", INT, 5),
            ("WindowClassName", TEXT, 6),
            ("BackgroundPicture", BLOCK, 0),
            ("WindowIcon", BLOCK, 0),
            ("BackgroundMusic", BLOCK, 0),
            ("Caption", TEXT, 0),
            ("HelpFile", TEXT, 0),
        )),
        Kind("EditBox", "UnitTypeEditBox", 2, _settings(
            ("EditBorder", INT, 0),
            ("TextColor", INT, 0),
            ("BackgroundColor", INT, 0),
            ("HideSelection", INT, 0),
            ("MaxLength", INT, 0),
            ("MultiLine", INT, 0),
            ("ScrollBars", INT, 0),
            ("HorizontalAlign", INT, 0),
            ("InputMode", INT, 0),
            ("PasswordChar", INT, 0),
            ("LetterCase", INT, 0),
            ("Spinner", INT, 0),
            ("SpinnerMin", INT, 0),
            ("SpinnerMax", INT, 0),
            ("SelectionStart", INT, 0),
            ("SelectionLength", INT, 0),
            ("Font", FONT, 0),
            ("Content", TEXT, 0),
            ("DataSourceName", TEXT, 2),
            ("DataColumnName", TEXT, 2),
        )),
        Kind("Button", "UnitTypeButton", 1, _settings(
            ("DefaultButton", INT, 0),
            ("HorizontalAlign", INT, 0),
            ("VerticalAlign", INT, 0),
            ("ButtonPicture", BLOCK, 0),
            ("Font", FONT, 0),
            ("Caption", TEXT, 0),
        )),
        Kind("TransLabel", "UnitTypeTransLabel", 1, _settings(
            ("TextEffect", INT, 0),
            ("TextColor", INT, 0),
            ("HorizontalAlign", INT, 0),
            ("VerticalAlign", INT, 0),
            ("WordWrap", INT, 0),
            ("Font", FONT, 0),
            ("Caption", TEXT, 0),
        )),
    )
}


def settings_of(kind, version):
    """The settings that a record of this version stores, in stored order."""
    return [s for s in kind.settings if s.since <= version]
