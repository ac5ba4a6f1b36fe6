// The program's text and number routines, run without a window.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/constant_area.h"
#include "logic/text_routines.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "x87.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// The first double past the int64 range, whose largest value is one less.
const double kTwoTo63 = std::ldexp(1.0, 63);
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TruncateCase {
  double value;
  int64_t expected;
};

// Values are cut toward zero, never rounded: 2.5 gives 2 and -2.5 gives -2. Whatever does not fit,
// infinities and NaN included, gives kMin. -2^63 does fit and is kMin itself, so the result alone
// does not tell it from an overflow.
const TruncateCase kTruncateCases[] = {
    {36.0, 36},
    {19.9, 19},
    {3.5, 3},
    {2.5, 2},
    {-0.5, 0},
    {-1.5, -1},
    {-2.5, -2},
    {0.0, 0},
    {-0.0, 0},
    {0.9999999999, 0},
    {-0.9999999999, 0},
    {1e-300, 0},
    {2147483648.0, 2147483648LL},
    {-2147483648.5, -2147483648LL},
    {4294967301.75, 4294967301LL},
    {3e9, 3000000000LL},
    {std::nextafter(kTwoTo63, 0.0), 9223372036854774784LL},  // the largest value that fits
    {-kTwoTo63, kMin},
    {kTwoTo63, kMin},
    {std::nextafter(-kTwoTo63, -kInf), kMin},
    {1e19, kMin},
    {1e20, kMin},
    {-1e300, kMin},
    {kInf, kMin},
    {-kInf, kMin},
    {kNaN, kMin},
    {-kNaN, kMin},
};

TEST(TruncateToInt64, DropsTheFractionUnderEveryRoundingModeAndLeavesTheUnitAsItWas) {
  // 64- and 53-bit precision, with the invalid-operation exception masked and unmasked: an
  // unmasked one would trap if an out-of-range value ever reached the conversion.
  const uint16_t bases[] = {qvtest::x87::kResetControlWord, 0x027F, 0x037E};
  for (uint16_t base : bases) {
    for (uint16_t mode : qvtest::x87::kRoundingModes) {
      // Replaces only the rounding bits of the base, keeping its precision and exception masks.
      const uint16_t cw = static_cast<uint16_t>((base & ~qvtest::x87::kRoundingMask) | mode);
      for (const TruncateCase& c : kTruncateCases) {
        SCOPED_TRACE(testing::Message()
                     << "control word 0x" << std::hex << cw << std::dec << ", value " << c.value);
        int64_t got;
        uint16_t cwAfter, flagsAfter;
        {
          // The scope holds just the call and the reading of its effects. Both words must be read
          // before it closes, since it puts the former control word back, and the expectations
          // then run under that one.
          qvtest::x87::ScopedControlWord scope(cw);
          qvtest::x87::ClearFlags();
          got = TruncateToInt64(c.value);
          cwAfter = qvtest::x87::ControlWord();
          flagsAfter = qvtest::x87::StatusWord() & qvtest::x87::kExceptionFlags;
          // Flags are cleared while the scope is still open, so nothing raised here stays pending
          // for the code that follows.
          qvtest::x87::ClearFlags();
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(cwAfter, cw);
        // Holds even for inputs such as 19.9, which lose a fraction, and for NaN: the conversion
        // leaves no exception flag behind.
        EXPECT_EQ(flagsAfter, 0);
      }
    }
  }
}

// The upper half is simply dropped. 4294967301 is 2^32 + 5 and reads as 5, 2147483648 turns into
// the smallest int32, and an out-of-range value or NaN gives 0, because the low half of kMin is
// zero.
TEST(TruncateToInt64, CallersReadTheLow32BitsAsASignedInteger) {
  struct Case {
    double value;
    int32_t low;
  };
  const Case cases[] = {
      {2147483647.0, 2147483647},
      {2147483648.0, -2147483647 - 1},
      {4294967296.0 + 5, 5},
      {-1.0, -1},
      {1e19, 0},
      {3e9, static_cast<int32_t>(3000000000LL - 4294967296LL)},
      {kNaN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(static_cast<int32_t>(TruncateToInt64(c.value)), c.low);
  }
}

// Lengths are bytes, not characters: the age prefix is three double-byte characters and a space,
// 7, and the clock prefix five double-byte characters, 10. Null counts as an empty text, and bytes
// after the first terminator do not count.
TEST(NullSafeTextLength, CountsBytesBeforeTheTerminator) {
  EXPECT_EQ(NullSafeTextLength(nullptr), 0u);
  EXPECT_EQ(NullSafeTextLength(EmptyText), 0u);
  EXPECT_EQ(NullSafeTextLength(RealAgePrefix), 7u);
  EXPECT_EQ(NullSafeTextLength(ClockPrefix), 10u);
  EXPECT_EQ(NullSafeTextLength("36\0"
                               "99"),
            2u);
}

class ConcatTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the runtime is initialized only if that has not happened
    // yet in this process.
    if (!qv::Runtime::Get().initialized()) InitializeRuntime();
  }

  // The joined text's bytes, with the block's size, the allocations it took, and released.
  struct Joined {
    std::string bytes;
    size_t blockSize;
    int64_t allocations;
  };
  // Runs one join and records what it cost. The allocation count is taken right after the join,
  // before anything else can add to it. The block is then released, and the live count must return
  // to where it began.
  template <typename Join>
  Joined Measure(Join join) {
    const qv::MemoryStats before = qv::GetMemoryStats();
    Text text = join();
    Joined j{std::string(), 0, qv::GetMemoryStats().allocations - before.allocations};
    EXPECT_NE(text, nullptr);
    // Returns before HeapSize and the copy, which need a real block.
    if (!text) return j;
    EXPECT_FALSE(qv::Runtime::Get().InConstantArea(text));
    // HeapSize gives the size that was requested, so a block even one byte too large is noticed.
    // The copy takes the whole block, terminator included.
    j.blockSize = HeapSize(GetProcessHeap(), 0, text);
    j.bytes.assign(text, j.blockSize);
    EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks + 1);
    FreeMemory(text);
    EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks);
    return j;
  }
};

TEST_F(ConcatTextsTest, JoinsPiecesIntoOneExactBlockWithOneTerminator) {
  struct Case {
    const char* name;
    Joined joined;
    std::string expected;  // the whole block, terminator included
  };
  // The joins run while this table is built; the loop below only compares. Expected sizes are the
  // pieces plus one terminator: 7 + 2 + 1 = 10 for the age, 10 + 4 + 1 = 15 for the clock. A null
  // piece adds nothing, and a count of 0 still gives a block of one byte.
  const Case cases[] = {
      {"prefix and age", Measure([] { return ConcatTexts(2, RealAgePrefix, "36"); }),
       std::string("实岁： 36", 10)},
      {"clock caption", Measure([] { return ConcatTexts(2, ClockPrefix, "2018"); }),
       std::string("电脑时间：2018", 15)},
      {"no text after the prefix", Measure([] { return ConcatTexts(2, RealAgePrefix, nullptr); }),
       std::string("实岁： ", 8)},
      {"one piece, no text",
       Measure([] { return ConcatTexts(1, static_cast<ConstText>(nullptr)); }), std::string("", 1)},
      {"empty and no text", Measure([] { return ConcatTexts(2, EmptyText, nullptr); }),
       std::string("", 1)},
      {"three pieces in order", Measure([] {
         return ConcatTexts(3, "ab", nullptr,
                            "\xB0\xA1"
                            "c");
       }),
       std::string("ab\xB0\xA1"
                   "c",
                   6)},
      {"count below one", Measure([] { return ConcatTexts(0); }), std::string("", 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.joined.allocations, 1);
    EXPECT_EQ(c.joined.blockSize, c.expected.size());
    EXPECT_EQ(c.joined.bytes, c.expected);
  }
}

TEST_F(ConcatTextsTest, ThePiecesAreOnlyReadAndShareNoStorageWithTheResult) {
  const std::string prefixBefore(RealAgePrefix);
  TypedValue number{36, 0, TypeInt};
  // The command returns its text as a payload, and the block behind it belongs to the caller, who
  // frees it below.
  Text age = PayloadToText(CallCommand(CmdToText, 1, &number).payloadLow);
  ASSERT_NE(age, nullptr);
  Text joined = ConcatTexts(2, RealAgePrefix, static_cast<ConstText>(age));
  EXPECT_STREQ(age, "36");
  FreeMemory(age);                                  // as the callers do, right after the join
  void* reuse = HeapAlloc(GetProcessHeap(), 0, 3);  // likely to take the freed block
  // "36" and its terminator took three bytes too. If the joined text still pointed into that
  // block, the x's would show up in it.
  std::memset(reuse, 'x', 3);
  EXPECT_STREQ(joined, "实岁： 36");
  HeapFree(GetProcessHeap(), 0, reuse);
  EXPECT_EQ(std::string(RealAgePrefix), prefixBefore);
  FreeMemory(joined);
}

}  // namespace
