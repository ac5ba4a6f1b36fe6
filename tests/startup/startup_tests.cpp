// Start-up and exit: the program's records, the text store's rule for constants, the exit
// sequence and the fatal-error report, seen from outside the process where it matters.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/constant_area.h"
#include "child_process.h"
#include "fatal_report.h"
#include "gui_test.h"
#include "main_window_caption.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "text_codec.h"

extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;
extern const Handler WindowHandlers[];

namespace {

// A copy, so that a snapshot taken before a call can be compared with the same memory after it.
std::vector<uint8_t> Bytes(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}

// The sizes are 1, 8, 8, 8 and 11, so the constants start at offsets 0, 1, 9, 17 and 25 and end at
// 36. The double at offset 9 is not aligned: padding anywhere would shift what follows and fail
// the comparison.
TEST(ProgramRecords, ConstantAreaHoldsTheFiveConstantsPackedByteForByte) {
  const std::vector<uint8_t> expected = {
      0x00,                                                               // EmptyText
      0xCA, 0xB5, 0xCB, 0xEA, 0xA3, 0xBA, 0x20, 0x00,                     // RealAgePrefix
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,                     // NominalAgeIncrement 1.0
      0xD0, 0xE9, 0xCB, 0xEA, 0xA3, 0xBA, 0x20, 0x00,                     // NominalAgePrefix
      0xB5, 0xE7, 0xC4, 0xD4, 0xCA, 0xB1, 0xBC, 0xE4, 0xA3, 0xBA, 0x00};  // ClockPrefix
  ASSERT_EQ(expected.size(), 36u);
  EXPECT_EQ(Bytes(&ConstantArea, sizeof ConstantArea), expected);
  // Addresses are compared, not texts: the names must point into the area itself, since an equal
  // text stored elsewhere would not be covered by the rule for constants. Offset 25 is 1 + 8 + 8 +
  // 8.
  EXPECT_EQ(reinterpret_cast<const char*>(&ConstantArea) + 1, RealAgePrefix);
  EXPECT_EQ(reinterpret_cast<const char*>(&ConstantArea) + 25, ClockPrefix);
}

// Tables and data are compared by address, so a header that points at an equal copy fails.
TEST(ProgramRecords, HeaderFieldsDescribeTheProgram) {
  const ProgramHeader& h = ProgramHeaderRecord;
  EXPECT_EQ(h.runMode, 3u);
  EXPECT_EQ(h.reservedWord, 0u);
  EXPECT_EQ(h.idCounterBase, 0x10020u);
  EXPECT_EQ(h.handlerBase, WindowHandlers);
  EXPECT_EQ(h.constantAreaStart, &ConstantArea);
  EXPECT_EQ(h.constantAreaSize, 36u);
  EXPECT_EQ(h.templateStart, WindowTemplateData);
  EXPECT_EQ(h.templateSize, WindowTemplateSize);
  // Fatal to the test, because the next two lines index the table.
  ASSERT_EQ(h.libraryCount, 2u);
  EXPECT_EQ(h.libraryTable[0], &CoreLibrary);
  EXPECT_EQ(h.libraryTable[1], &InterfaceLibrary);
  EXPECT_EQ(h.dllCommandCount, 0u);
  EXPECT_EQ(h.dllFileNames, nullptr);
  EXPECT_EQ(h.dllCommandNames, nullptr);
}

// The runtime is shared by the tests of one process, so it is initialized by whichever of them
// needs it first.
class TextStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qv::Runtime::Get().initialized()) InitializeRuntime();
  }
};

// The text store must tell a constant by its address alone. The bytes show that nothing was
// written into the area, and the block count shows that no release was booked for it.
TEST_F(TextStore, FreeMemoryLeavesEveryAddressInsideTheConstantAreaAlone) {
  const std::vector<uint8_t> before = Bytes(&ConstantArea, sizeof ConstantArea);
  const qv::MemoryStats stats = qv::GetMemoryStats();
  const char* base = reinterpret_cast<const char*>(&ConstantArea);
  // Walks all 36 offsets, so addresses in the middle of a constant are tried as well as the
  // starts.
  for (size_t offset = 0; offset < sizeof ConstantArea; ++offset)
    FreeMemory(const_cast<char*>(base + offset));
  FreeMemory(nullptr);
  EXPECT_EQ(Bytes(&ConstantArea, sizeof ConstantArea), before);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, stats.liveBlocks);
}

// The number of bytes copied is the smaller of the new size and the distance to the end of the
// area. ClockPrefix at offset 25 has 36 - 25 = 11 bytes left, so asking for 64 copies 11 and
// asking for 4 copies 4; offset 35 has a single byte left.
TEST_F(TextStore, ReallocatingAConstantCopiesToTheAreaEndOrTheNewSize) {
  struct Case {
    const char* start;
    uint32_t newSize;
    uint32_t copied;
  };
  const char* base = reinterpret_cast<const char*>(&ConstantArea);
  const Case cases[] = {
      {ClockPrefix, 64, 11},  // to the end of the area
      {ClockPrefix, 4, 4},    // only as many as the new size
      {RealAgePrefix, 8, 8},  // the prefix itself
      {base + 35, 16, 1},     // the last byte of the area
  };
  for (const Case& c : cases) {
    // The trace shows the offset in the area: 25, 25, 1 and 35.
    SCOPED_TRACE(c.start - base);
    char* fresh = static_cast<char*>(ReallocateMemory(const_cast<char*>(c.start), c.newSize));
    ASSERT_NE(fresh, nullptr);
    // A block inside the area would make the FreeMemory below do nothing, so the result must be
    // ordinary memory.
    EXPECT_FALSE(qv::Runtime::Get().InConstantArea(fresh));
    EXPECT_EQ(std::memcmp(fresh, c.start, c.copied), 0);
    FreeMemory(fresh);
  }
  // The originals must come through unchanged: reallocating a constant copies it and leaves it in
  // place.
  EXPECT_STREQ(RealAgePrefix, "实岁： ");
  EXPECT_EQ(NominalAgeIncrement, 1.0);
}

// A request for 0 bytes still counts as a live block and must be freed, and growing a block from
// 10 to 100 bytes keeps it a single block, hence the 2. Counts are compared with those at the
// start because other code in the process may hold blocks.
TEST_F(TextStore, LiveBlockCountsFollowAllocationsAndReleases) {
  const qv::MemoryStats before = qv::GetMemoryStats();
  void* a = AllocateMemory(10);
  void* b = AllocateMemory(0);
  a = ReallocateMemory(a, 100);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks + 2);
  FreeMemory(a);
  FreeMemory(b);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks);
  EXPECT_EQ(qv::GetMemoryStats().liveBytes, before.liveBytes);
}

// --- whole processes -------------------------------------------------------------------------

using qvtest::ReadLogLines;
using qvtest::Start;
using qvtest::Started;
using qvtest::TempLogPath;
using qvtest::WaitExit;

// The scenario goes in without quotes, so it must be a single word. The log path is quoted because
// the temporary folder may have spaces in its name.
std::wstring Fixture(const char* scenario, const std::wstring& log) {
  return std::wstring(L"" STARTUP_FIXTURE_EXE) + L" " + qv::WideFromGbk(scenario) + L" \"" + log +
         L"\"";
}

// The fixture has no branch for "normal", so it takes its default path. It registers the exit
// routine twice, and the single line in the log shows that the second registration added nothing.
TEST(Exit, ClosingTheWindowEndsTheLoopRunsTheExitRoutineOnceAndExitsWithZero) {
  const std::wstring log = TempLogPath();
  ASSERT_TRUE(qvtest::EndsWithZeroWhenItsWindowIsClosed(Fixture("normal", log),
                                                        qvtest::kMainWindowCaptionW));
  EXPECT_EQ(ReadLogLines(log),
            (std::vector<std::string>{"window loaded", "loop ended", "exit routine: window gone"}));
  DeleteFileW(log.c_str());
}

// Nobody closes a window here: if the loop waited for a message, WaitExit would run out of time
// and return 0xDEAD instead of 0.
TEST(Exit, NoWindowWhenTheLoopStartsMeansTheLoopReturnsAtOnce) {
  const std::wstring log = TempLogPath();
  Started s = Start(Fixture("destroy-in-loop-start", log));
  ASSERT_TRUE(s.process);
  EXPECT_EQ(WaitExit(s), 0u);
  EXPECT_EQ(ReadLogLines(log),
            (std::vector<std::string>{"window loaded", "window destroyed before the loop",
                                      "loop ended", "exit routine: window gone"}));
  DeleteFileW(log.c_str());
}

// Runs the real program rather than the fixture; it is given no log, so the exit code is all there
// is to check.
TEST(Exit, TheProgramItselfEndsWithZeroWhenItsWindowIsClosed) {
  EXPECT_TRUE(
      qvtest::EndsWithZeroWhenItsWindowIsClosed(L"" QUORVEL_EXE, qvtest::kMainWindowCaptionW));
}

// `windowLoaded` tells whether the failure comes after LoadWindow has returned, and so whether the
// log holds one line or none.
struct FatalCase {
  const char* scenario;
  std::vector<std::string> lines;
  bool windowLoaded;
};

class FatalReport : public ::testing::TestWithParam<FatalCase> {};

// The log is compared whole: a "loop ended" or "exit routine" line would show that the program
// went on after the report. With no line expected, a log that was never created passes too, since
// it reads as empty.
TEST_P(FatalReport, ShowsTheErrorBoxThenEndsWithMinusOneWithoutExitRoutines) {
  const FatalCase& c = GetParam();
  const std::wstring log = TempLogPath();
  EXPECT_TRUE(qvtest::EndsWithFatalReport(Fixture(c.scenario, log), c.lines));
  std::vector<std::string> expectedLog;
  if (c.windowLoaded) expectedLog.push_back("window loaded");
  EXPECT_EQ(ReadLogLines(log), expectedLog);
  DeleteFileW(log.c_str());
}

// 1375797249 is 0x52010001, a window id, so the report adds the lines for a missing window; the
// other two carry 0, 0 and have none. The 123 must match the request the fixture makes in its
// "alloc-fail" scenario.
INSTANTIATE_TEST_SUITE_P(
    Cases, FatalReport,
    ::testing::Values(FatalCase{"bad-template",
                                qvtest::FatalReportLines("载入窗口模板数据段出错!", "0, 0"), false},
                      FatalCase{"no-main-window",
                                qvtest::FatalReportLines("载入启动窗口失败", "1375797249, 0",
                                                         qvtest::MissingWindowLines()),
                                false},
                      FatalCase{"alloc-fail",
                                qvtest::FatalReportLines("分配 123 字节内存失败!", "0, 0"), true}));

}  // namespace
