// The input box's pure rules: its settings record, its styles, the integer filter and rewrite,
// key codes and the byte limit, each as a table.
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
  SettingsBytes& Int(int32_t v) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    bytes_.insert(bytes_.end(), p, p + 4);
    return *this;
  }
  SettingsBytes& Text(const std::string& s) {
    Int(static_cast<int32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    return *this;
  }
  qv::UnitRecord Record() const {
    qv::UnitRecord r;
    r.hasSettings = true;
    r.settings = bytes_;
    return r;
  }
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
  b.Int(version).Int(0).Int(0x00FFFFFF).Int(0x00FF8800).Int(1).Int(4).Int(0).Int(0).Int(1).Int(7);
  b.Int(0x2A).Int(0).Int(0).Int(0).Int(100).Int(3).Int(1);
  b.Text(std::string(60, '\x01')).Text("12");
  return b;
}

TEST(EditBoxSettingsRecord, ReadsEveryFieldInItsStoredOrder) {
  SettingsBytes b = BirthYearSettings(2);
  b.Text("source").Text("column");
  EditBoxSettings s;
  ASSERT_TRUE(qv::ReadEditBoxSettings(b.Record(), &s));
  EXPECT_EQ(s.editBorder, 0);
  EXPECT_EQ(s.textColor, 0x00FFFFFFu);
  EXPECT_EQ(s.backgroundColor, 0x00FF8800u);
  EXPECT_EQ(s.hideSelection, 1);
  EXPECT_EQ(s.maxLength, 4);
  EXPECT_EQ(s.multiLine, 0);
  EXPECT_EQ(s.scrollBars, 0);
  EXPECT_EQ(s.horizontalAlign, 1);
  EXPECT_EQ(s.inputMode, 7);
  EXPECT_EQ(s.passwordChar, 0x2A);
  EXPECT_EQ(s.letterCase, 0);
  EXPECT_EQ(s.spinner, 0);
  EXPECT_EQ(s.spinnerMin, 0);
  EXPECT_EQ(s.spinnerMax, 100);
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
    s.dataSourceName = "stale";
    ASSERT_TRUE(qv::ReadEditBoxSettings(BirthYearSettings(version).Record(), &s)) << version;
    EXPECT_EQ(s.content, "12");
    EXPECT_EQ(s.dataSourceName, "");
  }
  SettingsBytes v2 = BirthYearSettings(2);
  EXPECT_FALSE(qv::ReadEditBoxSettings(v2.Record(), &s)) << "version 2 without its two names";
  v2.Text("").Text("");
  EXPECT_TRUE(qv::ReadEditBoxSettings(v2.Record(), &s));
  EXPECT_FALSE(qv::ReadEditBoxSettings(v2.RecordCutBy(1), &s));
  SettingsBytes v3 = BirthYearSettings(3);
  v3.Text("").Text("");
  EXPECT_FALSE(qv::ReadEditBoxSettings(v3.Record(), &s));
  EXPECT_FALSE(qv::ReadEditBoxSettings(SettingsBytes().Int(-1).Record(), &s));
  EXPECT_FALSE(qv::ReadEditBoxSettings(BirthYearSettings(1).RecordCutBy(3), &s));
}

TEST(EditBoxSettingsRecord, ABoxWithoutSettingsTakesTheDefaults) {
  EditBoxSettings s;
  s.maxLength = 9;
  ASSERT_TRUE(qv::ReadEditBoxSettings(qv::UnitRecord{}, &s));
  EXPECT_EQ(s.editBorder, 1);
  EXPECT_EQ(s.textColor, 0u);
  EXPECT_EQ(s.backgroundColor, 0x00FFFFFFu);
  EXPECT_EQ(s.hideSelection, 1);
  EXPECT_EQ(s.maxLength, 0);
  EXPECT_EQ(s.passwordChar, 0x2A);
  EXPECT_EQ(s.spinnerMax, 100);
  EXPECT_TRUE(s.font.empty());
  EXPECT_TRUE(s.content.empty());
}

TEST(EditBoxStyle, FollowsTheSettingsAndFlags) {
  struct Case {
    const char* what;
    void (*tweak)(EditBoxSettings*);
    bool tabStop, disabled;
    uint32_t style;
  };
  const uint32_t base = 0x40000000 | 0x04000000;  // WS_CHILD | WS_CLIPSIBLINGS
  const Case cases[] = {
      {"the year-of-birth box",
       [](EditBoxSettings* s) {
         s->horizontalAlign = 1;
         s->inputMode = 7;
         s->maxLength = 4;
         s->editBorder = 0;
       },
       true, false, base | 0x00010000 | 0x0080 | 0x0001},
      {"defaults, disabled", [](EditBoxSettings*) {}, false, true, base | 0x08000000 | 0x0080},
      {"selection kept, right, read-only, lower case",
       [](EditBoxSettings* s) {
         s->hideSelection = 0;
         s->horizontalAlign = 2;
         s->inputMode = 1;
         s->letterCase = 1;
       },
       false, false, base | 0x0100 | 0x0080 | 0x0002 | 0x0800 | 0x0010},
      {"password, upper case",
       [](EditBoxSettings* s) {
         s->inputMode = 2;
         s->letterCase = 2;
       },
       false, false, base | 0x0080 | 0x0020 | 0x0008},
      {"several lines with a vertical bar",
       [](EditBoxSettings* s) {
         s->multiLine = 1;
         s->scrollBars = 2;
       },
       false, false, base | 0x0004 | 0x0040 | 0x1000 | 0x00200000},
      {"one line ignores scroll bars", [](EditBoxSettings* s) { s->scrollBars = 3; }, false, false,
       base | 0x0080},
  };
  for (const Case& c : cases) {
    EditBoxSettings s;
    c.tweak(&s);
    const qv::EditBoxStyle style = qv::ComputeEditBoxStyle(s, c.tabStop, c.disabled);
    EXPECT_EQ(style.style, c.style) << c.what;
    EXPECT_EQ(style.exStyle, 0u) << c.what;
  }
}

TEST(EditBoxStyle, EachBorderGivesItsFrameBits) {
  const struct {
    int32_t border;
    uint32_t style, exStyle;
  } cases[] = {{0, 0, 0},     {1, 0, 0x200},      {2, 0, 0x1}, {3, 0, 0x20000},
               {4, 0, 0x201}, {5, 0x00800000, 0}, {6, 0, 0},   {-1, 0, 0}};
  for (const auto& c : cases) {
    const qv::EditBoxStyle f = qv::EditBoxFrame(c.border);
    EXPECT_EQ(f.style, c.style) << c.border;
    EXPECT_EQ(f.exStyle, c.exStyle) << c.border;
    EXPECT_EQ(f.style & ~qv::kEditBoxFrameBits.style, 0u);
    EXPECT_EQ(f.exStyle & ~qv::kEditBoxFrameBits.exStyle, 0u);
  }
}

TEST(IntegerInput, AdmitsControlCharactersMinusAndDigitsOnly) {
  for (uint32_t c = 0; c < 0x10000; ++c) {
    const bool expected = c < 0x20 || c == '-' || (c >= '0' && c <= '9');
    ASSERT_EQ(qv::IntegerInputAdmits(c), expected) << std::hex << c;
  }
}

TEST(IntegerInput, NormalizedTextTable) {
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

TEST(KeyCodes, NumericPadKeysMapToTheMainKeyboardsAndOnlyTheLowByteCounts) {
  for (uint32_t vk = 0; vk < 0x100; ++vk) {
    int32_t expected = static_cast<int32_t>(vk);
    if (vk >= 0x60 && vk <= 0x69) expected = static_cast<int32_t>(vk) - 0x30;
    if (vk == 0x6D) expected = 0xBD;
    if (vk == 0x6E) expected = 0xBE;
    if (vk == 0x6F) expected = 0xBF;
    ASSERT_EQ(qv::MapKeyCode(vk), expected) << std::hex << vk;
    ASSERT_EQ(qv::MapKeyCode(vk | 0xAB00), expected) << std::hex << vk;
  }
}

TEST(ByteLimit, TypedCharactersFitOnlyWithinTheLimitCountingTheReplacedSelection) {
  EXPECT_TRUE(qv::TypedCharacterFits(3, 0, 1, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(4, 0, 1, 4));
  EXPECT_TRUE(qv::TypedCharacterFits(4, 1, 1, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(3, 0, 2, 4));
  EXPECT_TRUE(qv::TypedCharacterFits(2, 0, 2, 4));
  EXPECT_FALSE(qv::TypedCharacterFits(9, 0, 1, 4)) << "a written text longer than the limit";
  EXPECT_TRUE(qv::TypedCharacterFits(9000, 0, 2, 0)) << "no limit";
}

TEST(ByteLimit, PastesKeepWholeCharactersThatFit) {
  const std::vector<size_t> sevenDigits(7, 1), fullWidth(3, 2), mixed{1, 2, 1, 2};
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 0, 0, 4), 4u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 2, 0, 4), 2u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 2, 2, 4), 4u);
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 0, 0, 4), 2u);
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 1, 0, 4), 1u);
  EXPECT_EQ(qv::PastedCharactersThatFit(fullWidth, 3, 0, 4), 0u) << "half a character never";
  EXPECT_EQ(qv::PastedCharactersThatFit(mixed, 0, 0, 4), 3u);
  EXPECT_EQ(qv::PastedCharactersThatFit(mixed, 0, 0, 5), 3u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 8, 0, 4), 0u);
  EXPECT_EQ(qv::PastedCharactersThatFit(sevenDigits, 8, 0, 0), 7u);
}

}  // namespace
