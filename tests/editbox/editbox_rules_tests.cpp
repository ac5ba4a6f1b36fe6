// The input box's pure rules: its settings record, its styles, the integer filter and rewrite,
// key codes and the byte limit, each as a table.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "edit_box_input.h"
#include "edit_box_settings.h"

namespace {

using qv::EditBoxSettings;

// A settings record written field by field, as the definition compiler writes it.
class SettingsBytes {
 public:
  // Appends the four bytes in memory order, low byte first on Windows, and returns the builder so
  // that calls chain in field order.
  SettingsBytes& Int(int32_t v) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    bytes_.insert(bytes_.end(), p, p + 4);
    return *this;
  }
  // The byte count goes first as an Int, then the bytes with no terminator: "12" becomes 02 00 00
  // 00 31 32, and an empty text is just four zero bytes.
  SettingsBytes& Text(const std::string& s) {
    Int(static_cast<int32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  // The bytes are copied, so a test can take a record, append more fields to the same builder and
  // take a longer one.
  qv::UnitRecord Record() const {
    qv::UnitRecord r;
    r.hasSettings = true;
    r.settings = bytes_;
    return r;
  }
  // Drops the last n bytes to imitate a truncated record. n must not exceed the bytes written,
  // because the unsigned subtraction would wrap to a huge size.
  qv::UnitRecord RecordCutBy(size_t n) const {
    qv::UnitRecord r = Record();
    r.settings.resize(r.settings.size() - n);
    return r;
  }

 private:
  std::vector<uint8_t> bytes_;
};

// The year-of-birth box's record up to Content, at the given version.
SettingsBytes BirthYearSettings(int32_t version) {
  SettingsBytes b;
  // In order: version, border, text colour, background colour, hide selection, maximum length,
  // several lines, scroll bars, alignment (1 is centre) and input mode (7 is integer).
  b.Int(version).Int(0).Int(0x00FFFFFF).Int(0x00FF8800).Int(1).Int(4).Int(0).Int(0).Int(1).Int(7);
  // Password character, letter case, spinner, its minimum and maximum, then selection start and
  // length. The order is the format itself, so a value moved here makes the reader fill the wrong
  // fields.
  b.Int(0x2A).Int(0).Int(0).Int(0).Int(100).Int(3).Int(1);
  // The font is a counted block like a text; its 60 equal bytes are only there to be recognised. A
  // version 2 record still needs its two names after this, which the tests append themselves.
  b.Text(std::string(60, '\x01')).Text("12");
  return b;
}

// Neighbouring numbers mostly differ, so a reader that skips or swaps a field is caught by the
// next expectation.
TEST(EditBoxSettingsRecord, ReadsEveryFieldInItsStoredOrder) {
  SettingsBytes b = BirthYearSettings(2);
  b.Text("source").Text("column");
  EditBoxSettings s;
  ASSERT_TRUE(qv::ReadEditBoxSettings(b.Record(), &s));
  EXPECT_EQ(s.editBorder, qv::EditBorder::None);
  EXPECT_EQ(s.textColor, 0x00FFFFFFu);
  EXPECT_EQ(s.backgroundColor, 0x00FF8800u);
  EXPECT_TRUE(s.hideSelection);
  EXPECT_EQ(s.maxLength, 4);
  EXPECT_FALSE(s.multiLine);
  EXPECT_FALSE(s.horizontalBar);
  EXPECT_FALSE(s.verticalBar);
  EXPECT_EQ(s.horizontalAlign, qv::TextAlign::Centre);
  EXPECT_EQ(s.inputMode, qv::InputMode::Integer);
  EXPECT_EQ(s.passwordChar, 0x2A);
  EXPECT_EQ(s.letterCase, qv::LetterCase::AsTyped);
  EXPECT_EQ(s.spinner, 0);
  EXPECT_EQ(s.spinnerMin, 0);
  EXPECT_EQ(s.spinnerMax, 100);
  // The start lies beyond the two characters of the content: the reader hands the selection back
  // as stored and does not fit it to the text.
  EXPECT_EQ(s.selectionStart, 3);
  EXPECT_EQ(s.selectionLength, 1);
  EXPECT_EQ(s.font, std::vector<uint8_t>(60, 1));
  EXPECT_EQ(s.content, "12");
  EXPECT_EQ(s.dataSourceName, "source");
  EXPECT_EQ(s.dataColumnName, "column");
}

TEST(EditBoxSettingsRecord, OlderVersionsEndAfterContentAndNewerOnesOrShortRecordsFail) {
  EditBoxSettings s;
  for (int32_t version : {0, 1}) {
    // The same settings object is read into twice, so a name left from an earlier read must be
    // emptied when the record's version does not carry it.
    s.dataSourceName = "stale";
    ASSERT_TRUE(qv::ReadEditBoxSettings(BirthYearSettings(version).Record(), &s)) << version;
    EXPECT_EQ(s.content, "12");
    EXPECT_EQ(s.dataSourceName, "");
  }
  SettingsBytes v2 = BirthYearSettings(2);
  EXPECT_FALSE(qv::ReadEditBoxSettings(v2.Record(), &s)) << "version 2 without its two names";
  v2.Text("").Text("");
  EXPECT_TRUE(qv::ReadEditBoxSettings(v2.Record(), &s));
  // The last field is an empty name, so the missing byte belongs to its four-byte count: a partly
  // present count fails as well as a partly present text.
  EXPECT_FALSE(qv::ReadEditBoxSettings(v2.RecordCutBy(1), &s));
  // This record has the full version 2 layout, which leaves the version number as the reason for
  // the refusal.
  SettingsBytes v3 = BirthYearSettings(3);
  v3.Text("").Text("");
  EXPECT_FALSE(qv::ReadEditBoxSettings(v3.Record(), &s));
  EXPECT_FALSE(qv::ReadEditBoxSettings(SettingsBytes().Int(-1).Record(), &s));
  // Three bytes less takes both characters of "12" and the top byte of its count, so even a
  // version without names must be complete up to Content.
  EXPECT_FALSE(qv::ReadEditBoxSettings(BirthYearSettings(1).RecordCutBy(3), &s));
}

TEST(EditBoxSettingsRecord, ABoxWithoutSettingsTakesTheDefaults) {
  EditBoxSettings s;
  // A value that is not the default, to show that reading a record without settings overwrites
  // what the object held instead of leaving it alone.
  s.maxLength = 9;
  ASSERT_TRUE(qv::ReadEditBoxSettings(qv::UnitRecord{}, &s));
  EXPECT_EQ(s.editBorder, qv::EditBorder::ClientEdge);
  EXPECT_EQ(s.textColor, 0u);
  EXPECT_EQ(s.backgroundColor, 0x00FFFFFFu);
  EXPECT_TRUE(s.hideSelection);
  EXPECT_EQ(s.maxLength, 0);
  EXPECT_EQ(s.passwordChar, 0x2A);
  EXPECT_EQ(s.spinnerMax, 100);
  EXPECT_TRUE(s.font.empty());
  EXPECT_TRUE(s.content.empty());
}

// Every integer setting under its property number: choices read back as written, the two
// switches as 0 or 1, ScrollBars as its two bits.
TEST(EditBoxSettingsRecord, IntegerSettingsReadBackUnderTheirNumbers) {
  // Choices are not checked against the known values, so 77 survives as a border. The switches
  // convert differently: 13 turns 5 into 1, while 15 turns 2 into 0. ScrollBars keeps its low two
  // bits, so 6 (binary 110) reads back as 2.
  const struct {
    int32_t property, written, readBack;
  } cases[] = {
      {9, 4, 4},
      {9, 77, 77},
      {10, 0x00FFFFFF, 0x00FFFFFF},
      {11, static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF000000)},  // button face
      {13, 0, 0},
      {13, 1, 1},
      {13, 5, 1},
      {14, 4, 4},
      {15, 1, 1},
      {15, 2, 0},
      {16, 3, 3},
      {16, 6, 2},
      {17, 2, 2},
      {18, 7, 7},
      {18, 11, 11},
      {19, 0x2B, 0x2B},
      {20, 2, 2},
      {21, 1, 1},
      {22, -5, -5},
      {23, 100, 100},
      {24, 3, 3},
      {25, 1, 1},
  };
  for (const auto& c : cases) {
    EditBoxSettings s;
    ASSERT_TRUE(qv::SetEditBoxSetting(&s, c.property, c.written)) << c.property;
    int32_t value = 0;
    ASSERT_TRUE(qv::EditBoxSettingValue(s, c.property, &value)) << c.property;
    EXPECT_EQ(value, c.readBack) << c.property << " written as " << c.written;
  }
  // Numbers that are not integer settings of the box must be refused by the setter and the getter
  // alike.
  for (int32_t other : {7, 8, 12, 26, 27, 28, 29}) {
    EditBoxSettings s;
    int32_t value = 0;
    EXPECT_FALSE(qv::SetEditBoxSetting(&s, other, 1)) << other;
    EXPECT_FALSE(qv::EditBoxSettingValue(s, other, &value)) << other;
  }

  // The round trip above would also pass if setter and getter shared a wrong field, so this part
  // looks at the fields themselves. ScrollBars 2 is the vertical bar alone; the horizontal one is
  // bit 1.
  EditBoxSettings s;
  qv::SetEditBoxSetting(&s, 13, 0);
  qv::SetEditBoxSetting(&s, 15, 1);
  qv::SetEditBoxSetting(&s, 16, 2);
  qv::SetEditBoxSetting(&s, 18, 7);
  EXPECT_FALSE(s.hideSelection);
  EXPECT_TRUE(s.multiLine);
  EXPECT_FALSE(s.horizontalBar);
  EXPECT_TRUE(s.verticalBar);
  EXPECT_EQ(s.inputMode, qv::InputMode::Integer);
}

TEST(EditBoxStyle, FollowsTheSettingsAndFlags) {
  struct Case {
    const char* what;
    // Changes a freshly defaulted settings object; the lambdas capture nothing, which lets them
    // convert to this plain function pointer.
    void (*tweak)(EditBoxSettings*);
    bool tabStop, disabled;
    uint32_t style;
  };
  // Expected in every case. The styles are compared as whole values, so an extra bit such as
  // WS_VISIBLE would fail the test too.
  const uint32_t base = WS_CHILD | WS_CLIPSIBLINGS;
  const Case cases[] = {
      {"the year-of-birth box",
       [](EditBoxSettings* s) {
         s->horizontalAlign = qv::TextAlign::Centre;
         // Integer mode adds no ES_NUMBER: that style admits digits only and would keep out the
         // "-" that IntegerInputAdmits lets through. The length limit leaves no trace in the style
         // either.
         s->inputMode = qv::InputMode::Integer;
         s->maxLength = 4;
         s->editBorder = qv::EditBorder::None;
       },
       true, false, base | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER},
      {"defaults, disabled", [](EditBoxSettings*) {}, false, true,
       base | WS_DISABLED | ES_AUTOHSCROLL},
      {"selection kept, right, read-only, lower case",
       [](EditBoxSettings* s) {
         // The setting and the Windows bit are opposites: false here is what adds ES_NOHIDESEL.
         s->hideSelection = false;
         s->horizontalAlign = qv::TextAlign::Right;
         s->inputMode = qv::InputMode::ReadOnly;
         s->letterCase = qv::LetterCase::Lower;
       },
       false, false, base | ES_NOHIDESEL | ES_AUTOHSCROLL | ES_RIGHT | ES_READONLY | ES_LOWERCASE},
      {"password, upper case",
       [](EditBoxSettings* s) {
         s->inputMode = qv::InputMode::Password;
         s->letterCase = qv::LetterCase::Upper;
       },
       false, false, base | ES_AUTOHSCROLL | ES_PASSWORD | ES_UPPERCASE},
      {"several lines with a vertical bar",
       [](EditBoxSettings* s) {
         // Several lines replace ES_AUTOHSCROLL with ES_AUTOVSCROLL and ES_WANTRETURN. Without
         // horizontal scrolling the control wraps long lines, and Enter starts a new line even
         // inside a dialog.
         s->multiLine = true;
         s->verticalBar = true;
       },
       false, false, base | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL},
      {"one line ignores scroll bars",
       [](EditBoxSettings* s) { s->horizontalBar = s->verticalBar = true; }, false, false,
       base | ES_AUTOHSCROLL},
  };
  for (const Case& c : cases) {
    EditBoxSettings s;
    c.tweak(&s);
    const qv::EditBoxStyle style = qv::ComputeEditBoxStyle(s, c.tabStop, c.disabled);
    EXPECT_EQ(style.style, c.style) << c.what;
    // Zero even where the border is the default ClientEdge: the frame is not part of this result
    // and comes from EditBoxFrame.
    EXPECT_EQ(style.exStyle, 0u) << c.what;
  }
}

TEST(EditBoxStyle, EachBorderGivesItsFrameBits) {
  // Border 4 combines the bits of 1 and 2, and 5 is the one that uses an ordinary style instead of
  // an extended one. Values outside 0 to 5, which a settings write can store, give no frame.
  const struct {
    int32_t border;
    uint32_t style, exStyle;
  } cases[] = {{0, 0, 0},
               {1, 0, WS_EX_CLIENTEDGE},
               {2, 0, WS_EX_DLGMODALFRAME},
               {3, 0, WS_EX_STATICEDGE},
               {4, 0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
               {5, WS_BORDER, 0},
               {6, 0, 0},
               {-1, 0, 0}};
  for (const auto& c : cases) {
    const qv::EditBoxStyle f = qv::EditBoxFrame(static_cast<qv::EditBorder>(c.border));
    EXPECT_EQ(f.style, c.style) << c.border;
    EXPECT_EQ(f.exStyle, c.exStyle) << c.border;
    // The mask has to cover each bit a frame can set; otherwise clearing the old frame through it
    // would leave a bit behind when the border changes.
    EXPECT_EQ(f.style & ~qv::kEditBoxFrameBits.style, 0u);
    EXPECT_EQ(f.exStyle & ~qv::kEditBoxFrameBits.exStyle, 0u);
  }
}

// The rule's table, row by row: the control characters are handed on, "-" and the digits are
// admitted, every other code from the space up is dropped.
TEST(IntegerInput, AdmitsControlCharactersMinusAndDigitsOnly) {
  const struct {
    uint32_t first, last;
    bool admitted;
  } rows[] = {
      {0x0000, 0x001F, true},   // Backspace, Enter, Ctrl with a letter
      {0x0020, 0x002C, false},  // the space, "+" and the rest up to ","
      {0x002D, 0x002D, true},   // "-"
      {0x002E, 0x002F, false},  // "." and "/"
      {0x0030, 0x0039, true},   // "0" to "9"
      {0x003A, 0xFFFF, false},  // letters, 0x7F, each byte of a double-byte character, and beyond
  };
  // The first code not yet covered. Each row must start exactly here, so a gap or an overlap in
  // the table stops the test, and the final check demands that the rows reach 0xFFFF.
  uint32_t next = 0;
  for (const auto& row : rows) {
    ASSERT_EQ(row.first, next) << "the rows cover every code once";
    for (uint32_t c = row.first; c <= row.last; ++c)
      ASSERT_EQ(qv::IntegerInputAdmits(c), row.admitted) << std::hex << c;
    next = row.last + 1;
  }
  ASSERT_EQ(next, 0x10000u);

  // Editing keys and shortcuts reach an edit control as these characters, so refusing them would
  // disable Backspace, copy, paste, cut and undo in an integer box.
  for (uint32_t c : {0x08u, 0x0Du, 0x03u, 0x16u, 0x18u, 0x1Au})  // Ctrl+C, V, X, Z
    EXPECT_TRUE(qv::IntegerInputAdmits(c)) << std::hex << c;
  // 0xFF11 is the full-width digit one: only the ASCII digits count as digits.
  for (uint32_t c : {uint32_t{' '}, uint32_t{'+'}, uint32_t{'.'}, uint32_t{'a'}, uint32_t{'Z'},
                     0x7Fu, 0x81u, 0xA3u, 0xFEu, 0x4E2Du, 0xFF11u})
    EXPECT_FALSE(qv::IntegerInputAdmits(c)) << std::hex << c;
}

TEST(IntegerInput, NormalizedTextTable) {
  // Leading white space and one sign are skipped, digits are read up to the first other character,
  // and the value is held within 32 bits and written afresh. So "-012" gives "-12", "12-3" stops
  // at 12, and zero or no digits gives an empty text. The long rows catch wrapping:
  // 184467440737095516170 would become 10 in 64-bit arithmetic.
  const struct {
    const char* text;
    const char* normalized;
  } cases[] = {
      {"", ""},
      {"1990", "1990"},
      {"9999", "9999"},
      {"-5", "-5"},
      {"-999", "-999"},
      {"0", ""},
      {"00", ""},
      {"0000", ""},
      {"-", ""},
      {"-0", ""},
      {"--", ""},
      {"----", ""},
      {"0-", ""},
      {"--12", ""},
      {"0012", "12"},
      {"-012", "-12"},
      {"-001", "-1"},
      {"12-3", "12"},
      {"1-", "1"},
      {" 12", "12"},
      {"\t\n\v\f\r12", "12"},
      {"+12", "12"},
      {"12 ", "12"},
      {"19.9", "19"},
      {"-1.5", "-1"},
      {"3e9", "3"},
      {"abc", ""},
      {"+", ""},
      {"+-1", ""},
      {"- 1", ""},
      {"\xA3\xB1\xA3\xB2", ""},  // two full-width digits
      {"\xA1\xA1"
       "12",
       ""},  // an ideographic space before digits
      {"2147483647", "2147483647"},
      {"2147483648", "2147483647"},
      {"-2147483648", "-2147483648"},
      {"-2147483649", "-2147483648"},
      {"9223372036854775807", "2147483647"},
      {"9223372036854775808", "2147483647"},
      {"-9223372036854775808", "-2147483648"},
      {"99999999999999999999999999999", "2147483647"},
      {"-99999999999999999999999", "-2147483648"},
      {"18446744073709551616", "2147483647"},  // 2^64 must not wrap to 0
      {"-18446744073709551617", "-2147483648"},
      {"184467440737095516170", "2147483647"},
      {"-99999999999999999999999999999", "-2147483648"},
      {"00000000000000000000000000000000007", "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qv::NormalizedIntegerText(c.text), c.normalized) << '"' << c.text << '"';
}

// The numeric pad's keys as the rule lists them; every other code is its own key code.
TEST(KeyCodes, NumericPadKeysMapToTheMainKeyboardsAndOnlyTheLowByteCounts) {
  const struct {
    uint32_t key;
    int32_t code;
  } padKeys[] = {
      {VK_NUMPAD0, '0'},     {VK_NUMPAD1, '1'},           {VK_NUMPAD2, '2'},
      {VK_NUMPAD3, '3'},     {VK_NUMPAD4, '4'},           {VK_NUMPAD5, '5'},
      {VK_NUMPAD6, '6'},     {VK_NUMPAD7, '7'},           {VK_NUMPAD8, '8'},
      {VK_NUMPAD9, '9'},     {VK_SUBTRACT, VK_OEM_MINUS}, {VK_DECIMAL, VK_OEM_PERIOD},
      {VK_DIVIDE, VK_OEM_2},
  };
  // Starts as the identity and is then overwritten for the listed keys, so the pad's multiply and
  // add keys, absent from the list, must keep their own codes.
  int32_t expected[0x100];
  for (uint32_t vk = 0; vk < 0x100; ++vk) expected[vk] = static_cast<int32_t>(vk);
  for (const auto& k : padKeys) expected[k.key] = k.code;
  // These two check the table built here, not MapKeyCode: they tie the named constants to literal
  // codes, pad 9 to 0x39 and pad minus to 0xBD.
  EXPECT_EQ(expected[0x69], 0x39) << "the rule's own numbers";
  EXPECT_EQ(expected[0x6D], 0xBD);
  for (uint32_t vk = 0; vk < 0x100; ++vk) {
    ASSERT_EQ(qv::MapKeyCode(vk), expected[vk]) << std::hex << vk;
    // Higher bits must not matter: 0xAB60 has to map to 0x30 just as 0x60 does.
    ASSERT_EQ(qv::MapKeyCode(vk | 0xAB00), expected[vk]) << std::hex << vk;
  }
}

TEST(ByteLimit, TypedCharactersFitOnlyWithinTheLimitCountingTheReplacedSelection) {
  // The arguments are the bytes in the box, the bytes selected, the bytes of the new character and
  // the limit. A full box still takes a character over a selection: 4 - 1 + 1 is 4.
  EXPECT_TRUE(qv::TypedCharacterFits(3, 0, 1, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(4, 0, 1, 4));
  EXPECT_TRUE(qv::TypedCharacterFits(4, 1, 1, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(3, 0, 2, 4));
  EXPECT_TRUE(qv::TypedCharacterFits(2, 0, 2, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(9, 0, 1, 4)) << "a written text longer than the limit";
  EXPECT_TRUE(qv::TypedCharacterFits(9000, 0, 2, 0)) << "no limit";
}

TEST(ByteLimit, PastesKeepWholeCharactersThatFit) {
  // Each element is the byte size of one pasted character, and the result counts characters, not
  // bytes.
  const std::vector<size_t> sevenDigits(7, 1), fullWidth(3, 2), mixed{1, 2, 1, 2};
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 0, 0, 4), 4u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 2, 0, 4), 2u);
  // The selected bytes are freed first: 2 - 2 leaves room for all four.
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 2, 2, 4), 4u);
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 0, 0, 4), 2u);
  // Three bytes are free, but the second character would need a fourth, so one byte stays unused.
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 1, 0, 4), 1u);
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 3, 0, 4), 0u) << "half a character never";
  EXPECT_EQ(qv::PastedCharactersThatFit(mixed, 0, 0, 4), 3u);
  // The first three characters take 1 + 2 + 1 = 4 bytes; the fifth byte cannot hold the next one,
  // so the higher limit changes nothing.
  EXPECT_EQ(qv::PastedCharactersThatFit(mixed, 0, 0, 5), 3u);
  // The box already holds more than the limit, so the room must come out as none and not wrap
  // around as an unsigned difference.
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 8, 0, 4), 0u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 8, 0, 0), 7u);
}

}  // namespace
