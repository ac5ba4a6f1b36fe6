// The platform's conversion and clock commands as the program calls them, without a window.
#include <windows.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "commands.h"
#include "number_text.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "x87.h"

namespace {

// The platform is started once for the whole process: each test asks the runtime first, so a
// second test, or one run alone, finds it initialised exactly once.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qv::Runtime::Get().initialized()) InitializeRuntime();
  }
  // One test installs a clock that refers to its own local data. Dropping it here keeps a later
  // test from calling into data that has gone.
  void TearDown() override { qv::SetClockForTest(nullptr); }
};

// Lets doubles be compared as their stored 64 bits, so extra precision left in a register cannot
// influence the comparison. Bits also tells -0.0 from 0.0, so callers that do not care must fold
// the two first.
uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// Only the address is carried, so the bytes must outlive every use of the value.
TypedValue TextValue(const char* text) {
  return TypedValue{TextToPayload(text), 0, TypeText};
}
TypedValue DoubleValue(double d) {
  return DoubleToTypedValue(d, TypeDouble);
}
TypedValue DateTimeValue(double d) {
  return DoubleToTypedValue(d, TypeDateTime);
}
double ResultDouble(const TypedValue& r) {
  return PayloadToDouble(r);
}

// The single argument is passed as an array of one. A temporary argument lives until the call has
// returned, which is long enough here.
TypedValue Call(Command command, const TypedValue& argument) {
  return CallCommand(command, 1, &argument);
}

// The result must have type code 0 although its payload holds a double, so the caller has to know
// which type the command gives.
double ToNumber(const std::string& bytes) {
  const TypedValue r = Call(CmdToNumber, TextValue(bytes.c_str()));
  EXPECT_EQ(r.typeCode, 0u);
  return ResultDouble(r);
}

// --- CmdToNumber -----------------------------------------------------------------------------

struct NumberCase {
  const char* text;
  double expected;
};

// Some literals are split because a hex escape takes in every hex digit that follows: "\xA1\xA1"
// joined to "12" would read as one oversized escape. Reading stops at the first byte that cannot
// continue the number: "1e2.5" ends at the point and gives 100, and "1e+" has no exponent digits,
// so it gives 1. 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even
// one, 2^53.
const NumberCase kNumberCases[] = {
    // what the input box can hold
    {"", 0},
    {"1990", 1990},
    {"0012", 12},
    {"-5", -5},
    {"-999", -999},
    {"9999", 9999},
    {"-", 0},
    {"----", 0},
    {"--12", 0},
    {"12-3", 12},
    {"\xA3\xB1\xA3\xB9", 19},  // full-width digits
    {"\xA1\xA1"
     "12",
     12},  // ideographic space
    {"19.9", 19.9},
    {"-1.5", -1.5},
    {"1d3", 1000},
    {"1e3", 1000},
    {"1D3", 1000},
    {"1E3", 1000},
    {"3e9", 3e9},
    {"1e19", 1e19},
    {"9e99", 9e99},
    // the grammar's corners
    {"1e", 1},
    {"1e+", 1},
    {"1e-", 1},
    {"1d-", 1},
    {"1e+2", 100},
    {"1e-2", 0.01},
    {"1D-2", 0.01},
    {".5", 0.5},
    {"5.", 5},
    {".", 0},
    {"-.", 0},
    {"-.5", -0.5},
    {"+5", 5},
    {"+-1", 0},
    {"- 5", 0},
    {"1.2.3", 1.2},
    {"1e2e3", 100},
    {"1e2.5", 100},
    {"12a", 12},
    {"a12", 0},
    {" \t12", 12},
    {"\n\v\f\r 7", 7},
    {"0.005", 0.005},
    {"000", 0},
    {"1e400", HUGE_VAL},
    {"1e-400", 0},
    {"1e99999999999999999999", HUGE_VAL},
    {"12\xB0", 12},  // a lone lead byte at the end is dropped
    {"\xB0", 0},
    {"5\xA3\x31", 5},  // the 1 belongs to a double-byte character
    {"5\xB0\xA1"
     "1",
     5},  // a double-byte character that stays ends the number
    // each kind of full-width form
    {"\xA3\xAB\xA3\xB5", 5},
    {"\xA3\xAD\xA3\xB5", -5},
    {"\xA3\xB1\xA3\xAE\xA3\xB5", 1.5},
    {"\xA3\xB0\xA3\xB2\xA3\xB3\xA3\xB4\xA3\xB6\xA3\xB7\xA3\xB8", 234678},
    {"1\xA3\xC5"
     "2",
     100},
    {"1\xA3\xE5"
     "2",
     100},
    {"1\xA3\xC4"
     "2",
     100},
    {"1\xA3\xE4"
     "2",
     100},
    {"1\xA3\xC1", 1},  // full-width A: narrowed, but no part of a number
    {"\xA1\xAB"
     "5",
     0},  // full-width tilde
    {"\xA1\xEE"
     "5",
     0},
    {"\xA1\xEF"
     "5",
     0},  // stars
    // the nearest double
    {"9007199254740993", 9007199254740992.0},
    {"0.1", 0.1},
    {"2.2250738585072011e-308", 2.2250738585072011e-308},
    {"0.30000000000000004441", 0.30000000000000004},
    {"123456789012345678901234567890", 1.2345678901234568e29},
};

// The conversion must not depend on the caller's x87 rounding mode, and must leave the control
// word as it found it. The whole table is therefore run once under each mode.
TEST_F(Commands, ToNumberReadsTheLeadingNumberUnderEveryRoundingMode) {
  for (uint16_t mode : qvtest::x87::kRoundingModes) {
    // Only the rounding bits change; the precision and exception bits keep their reset values.
    const uint16_t cw = static_cast<uint16_t>(
        (qvtest::x87::kResetControlWord & ~qvtest::x87::kRoundingMask) | mode);
    qvtest::x87::ScopedControlWord scope(cw);
    for (const NumberCase& c : kNumberCases) {
      SCOPED_TRACE(testing::Message()
                   << "mode 0x" << std::hex << mode << ", text \"" << c.text << "\"");
      const double got = ToNumber(c.text);
      // Minus zero is folded to zero, so a text such as "-" may give either sign of zero. Every
      // other result must match to the last bit.
      EXPECT_EQ(Bits(got == 0 ? 0.0 : got), Bits(c.expected)) << got;
      EXPECT_EQ(qvtest::x87::ControlWord(), cw);
    }
  }
}

TEST_F(Commands, ToNumberLeavesTheTextAndReadsNoTextAsEmpty) {
  char text[] =
      "\xA3\xB1"
      "9";
  ToNumber(text);
  EXPECT_STREQ(text,
               "\xA3\xB1"
               "9");
  // Payload 0 is the null pointer, which stands for no text and must read like "".
  EXPECT_EQ(ResultDouble(Call(CmdToNumber, TypedValue{0, 0, TypeText})), 0.0);
}

TEST_F(Commands, ToNumberIsTheSameInAnotherLocale) {
  // The name is copied because a later setlocale call may overwrite the string that this one
  // returns.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // The second name is tried only if the first is refused. When both fail the locale is unchanged,
  // so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "French_France.1252") && !std::setlocale(LC_ALL, "fr-FR"))
    GTEST_SKIP() << "no locale with a decimal comma";
  EXPECT_EQ(ToNumber("19.5"), 19.5);
  // A conversion that followed the locale would give 1.5 here and stop at the point in "19.5".
  EXPECT_EQ(ToNumber("1,5"), 1.0);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(NarrowFullWidth, ReplacesTheFullWidthFormsAndKeepsOtherCharactersWhole) {
  struct Case {
    std::string in, out;
  };
  // In the 0xA3 row the narrowed byte is the second byte less 0x80, so A3 B0 becomes 0x30, "0". A1
  // and FE are the first and last second bytes replaced; A0 and FF just outside them stay, as does
  // the pair A3 31, whose second byte must not be taken for a digit.
  const Case cases[] = {
      {"\xA3\xA1", "!"},
      {"\xA3\xFE", "~"},
      {"\xA3\xB0\xA3\xB9", "09"},
      {"\xA3\xAB\xA3\xAD\xA3\xAE", "+-."},
      {"\xA3\xC4\xA3\xC5\xA3\xE4\xA3\xE5", "DEde"},
      {"\xA1\xA1", " "},
      {"\xA1\xAB", "~"},
      {"\xA1\xEE\xA1\xEF", "**"},
      {"\xA3\xA0", "\xA3\xA0"},
      {"\xA3\xFF", "\xA3\xFF"},
      {"\xA1\xA2", "\xA1\xA2"},
      {"\xB0\xA1", "\xB0\xA1"},
      {"\xA3\x31", "\xA3\x31"},
      {"12\xB0", "12"},
      {"\xB0\xA1\xB0", "\xB0\xA1"},
      {"a\x7F"
       "b",
       "a\x7F"
       "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(qv::NarrowFullWidth(c.in.c_str()), c.out) << c.in;
  EXPECT_EQ(qv::NarrowFullWidth(nullptr), "");
}

// --- CmdToText and CmdTextLength ---------------------------------------------------------------

TEST_F(Commands, ToTextGivesANewTextOrNoneForAnEmptyResult) {
  struct Case {
    TypedValue argument;
    const char* expected;  // null for no text
  };
  // Doubles show at most 13 significant digits: 1234567890123 has 13 and is written out, while
  // 12345678901234 has 14 and turns to exponent form, losing its last digit. A type code the
  // command does not know gives no text.
  const Case cases[] = {
      {{0, 0, TypeInt}, "0"},
      {{static_cast<uint32_t>(-5), 0xFFFFFFFF, TypeInt}, "-5"},  // only the low half counts
      {{0x80000000u, 0, TypeInt}, "-2147483648"},
      {DoubleValue(36.0), "36"},
      {DoubleValue(0.0), "0"},
      {DoubleValue(-4.0), "-4"},
      {DoubleValue(2147483648.0), "2147483648"},
      {DoubleValue(0.1), "0.1"},
      {DoubleValue(1.0 / 3), "0.3333333333333"},
      {DoubleValue(1e20), "1e+20"},
      {DoubleValue(12345678901234.0), "1.234567890123e+13"},
      {DoubleValue(1234567890123.0), "1234567890123"},
      {TextValue("\xCA\xB5 1"), "\xCA\xB5 1"},
      {TextValue(""), nullptr},
      {TypedValue{0, 0, TypeText}, nullptr},
      {TypedValue{5, 0, 0x12345}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "(no text)");
    const qv::MemoryStats before = qv::GetMemoryStats();
    qvtest::x87::ScopedControlWord scope(0x0F7F);  // rounding toward zero, 64-bit precision
    const TypedValue r = Call(CmdToText, c.argument);
    EXPECT_EQ(r.typeCode, 0u);
    EXPECT_EQ(r.payloadHigh, 0u);
    Text text = PayloadToText(r.payloadLow);
    if (!c.expected) {
      EXPECT_EQ(text, nullptr);
      // No text means no block, so there is nothing to compare or free.
      continue;
    }
    // A fatal check, because the following lines read through the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.expected);
    // A text argument must come back as a copy: the caller frees the result, while the argument
    // remains the caller's own.
    EXPECT_NE(static_cast<const void*>(text), PayloadToText(c.argument.payloadLow));
    // Exactly one more block may be live, so any working memory taken by the command must already
    // be released.
    EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks + 1);
    FreeMemory(text);
    EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks);
  }
}

TEST_F(Commands, TextLengthCountsBytes) {
  EXPECT_EQ(Call(CmdTextLength, TextValue("1990")).payloadLow, 4u);
  // Two full-width digits of two bytes each count as 4, not 2.
  EXPECT_EQ(Call(CmdTextLength, TextValue("\xA3\xB1\xA3\xB9")).payloadLow, 4u);
  EXPECT_EQ(Call(CmdTextLength, TextValue("")).payloadLow, 0u);
  EXPECT_EQ(Call(CmdTextLength, TextValue("199")).typeCode, 0u);
}

// --- CmdYearOf and CmdCurrentDateTime -------------------------------------------------------

int32_t YearOf(double dateTime) {
  const TypedValue r = Call(CmdYearOf, DateTimeValue(dateTime));
  EXPECT_EQ(r.typeCode, 0u);
  EXPECT_EQ(r.payloadHigh, 0u);
  return static_cast<int32_t>(r.payloadLow);
}

TEST_F(Commands, YearOfCountsDaysFrom30December1899AndClampsTo100And9999) {
  struct Case {
    double dateTime;
    int32_t year;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Day 2 is 1 January 1900. Below zero the whole part is cut toward zero: -363.5 is still day
  // -363, in 1899, where rounding down would give -364, in 1898. The limits are 1 January 100
  // (-657434) and 31 December 9999 (2958465). Values such as 1e300 fit no integer type, so they
  // must be bounded while still doubles.
  const Case cases[] = {
      {0.0, 1899},
      {1.0, 1899},
      {1.99, 1899},
      {2.0, 1900},
      {-1.0, 1899},
      {-363.0, 1899},
      {-363.5, 1899},  // 1 January 1899; the fraction is the time of that day
      {-364.0, 1898},
      {45657.0, 2024},
      {45657.99999, 2024},
      {45658.0, 2025},
      {46022.5, 2025},
      {46023.0, 2026},
      {-657434.0, 100},
      {-657069.0, 101},
      {-657435.0, 100},
      {-1e300, 100},
      {-inf, 100},
      {2958465.0, 9999},
      {2958465.99, 9999},
      {2958466.0, 9999},
      {1e300, 9999},
      {inf, 9999},
      {std::numeric_limits<double>::quiet_NaN(), 9999},
  };
  for (const Case& c : cases) EXPECT_EQ(YearOf(c.dateTime), c.year) << c.dateTime;
  // A payload that is not a number, whatever its bits.
  EXPECT_EQ(
      static_cast<int32_t>(Call(CmdYearOf, TypedValue{1, 0xFFF80000u, TypeDateTime}).payloadLow),
      9999);
}

TEST_F(Commands, CurrentDateTimeIsTheLocalTimeOfTheClockToTheSecond) {
  struct Case {
    int64_t utcSeconds;
    double utcDateTime;
    // Holds in any time zone within 14 hours of UTC: 31 December 06:00 moves at most to 20:00, and
    // 1 January 18:00 at most back to 04:00.
    int32_t year;
  };
  const Case cases[] = {
      {1751371200, 45839.5, 2025},   // 1 July 2025 12:00
      {1735754400, 45658.75, 2025},  // 1 January 2025 18:00
      {1767160800, 46022.25, 2025},  // 31 December 2025 06:00
      {1751371200 + 37, 45839.5 + 37 / 86400.0, 2025},
      {2222164800, 51288.5, 2040},  // after 19 January 2038
      {-144676800, 23894.5, 1965},  // before 1970
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utcSeconds);
    // The clock refers to the current case, so it must not be read once the test body has ended.
    qv::SetClockForTest([&c] { return c.utcSeconds; });
    const TypedValue now = CallCommand(CmdCurrentDateTime, 0, nullptr);
    EXPECT_EQ(now.typeCode, 0u);
    const double local = ResultDouble(now);
    // Whole seconds, and a time-zone offset of whole quarter hours within a day.
    const double seconds = local * 86400.0;
    // Near day 46000 a double resolves about 6e-7 seconds, so whole seconds cannot be expected
    // exactly.
    EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
    // Rounding removes that same noise, which lets the remainder by 900 seconds be compared with
    // exactly 0.
    const double offset = std::round((local - c.utcDateTime) * 86400.0);
    EXPECT_EQ(std::fmod(offset, 900.0), 0.0);
    EXPECT_LE(std::fabs(offset), 14 * 3600.0);
    EXPECT_EQ(YearOf(local), c.year);
  }
}

TEST_F(Commands, CurrentDateTimeWithoutATestClockReadsTheSystemsLocalTime) {
  qv::SetClockForTest(nullptr);
  SYSTEMTIME before, after;
  // The local time is read on both sides of the call, so a new year beginning in between does not
  // fail the test.
  GetLocalTime(&before);
  const int32_t year = YearOf(ResultDouble(CallCommand(CmdCurrentDateTime, 0, nullptr)));
  GetLocalTime(&after);
  EXPECT_TRUE(year == before.wYear || year == after.wYear) << year;
}

}  // namespace
