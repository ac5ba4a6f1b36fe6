// The program's own ProgramEntry seen from its handlers: the state of the x87 unit that the first
// handler finds, and memory that the platform's operator new cannot obtain for a handler running
// from the message loop.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "fatal_report.h"
#include "text_codec.h"

namespace {

using qvtest::ReadLogLines;
using qvtest::Start;
using qvtest::Started;
using qvtest::WaitExit;

// What the first handler must find: 64-bit significands, rounding to nearest, every exception
// masked (0x037F), no exception but inexact flagged, no value on the stack, string instructions
// running up.
const char* const kResetState = "control 037f exceptions 00 tags ffff direction up";

Started StartFixture(const char* scenario, const char* size, const std::wstring& log) {
  return Start(L"" ENTRY_FIXTURE_EXE L" " + qv::WideFromGbk(scenario) + L" " +
               qv::WideFromGbk(size) + L" \"" + log + L"\"");
}

TEST(ProgramEntry, TheFirstHandlerFindsTheFloatingPointUnitResetWhateverStartUpLeftIn) {
  const std::wstring log = qvtest::TempLogPath();
  Started s = StartFixture("first-handler", "0", log);
  ASSERT_TRUE(s.process);
  EXPECT_EQ(WaitExit(s), 0u);
  EXPECT_EQ(ReadLogLines(log), (std::vector<std::string>{kResetState, "exit routine"}));
  DeleteFileW(log.c_str());
}

struct AllocationCase {
  const char* scenario;
  const char* size;  // more than a 32-bit process has room for in one piece
};

class HandlerAllocation : public ::testing::TestWithParam<AllocationCase> {};

TEST_P(HandlerAllocation, EndsWithTheReportOfTheSizeAskedForAndMinusOne) {
  const AllocationCase& c = GetParam();
  const std::wstring log = qvtest::TempLogPath();
  Started s = StartFixture(c.scenario, c.size, log);
  ASSERT_TRUE(s.process);
  EXPECT_TRUE(qvtest::IsFatalEnd(
      qvtest::AwaitFatalEnd(s),
      qvtest::FatalReportLines(std::string("分配 ") + c.size + " 字节内存失败!", "0, 0")));
  // Nothing after the failed allocation runs, and no exit routine.
  EXPECT_EQ(ReadLogLines(log), (std::vector<std::string>{kResetState, "clicked"}));
  DeleteFileW(log.c_str());
}

INSTANTIATE_TEST_SUITE_P(Forms, HandlerAllocation,
                         ::testing::Values(AllocationCase{"new", "2130706432"},
                                           AllocationCase{"new-array", "2130706433"},
                                           AllocationCase{"vector", "2130706434"}));

// The report needs memory of its own: it comes all the same when the whole address space is taken.
TEST(HandlerAllocationExhausted, StillShowsTheReportAndEndsWithMinusOne) {
  const std::wstring log = qvtest::TempLogPath();
  Started s = StartFixture("exhausted", "70000", log);
  ASSERT_TRUE(s.process);
  EXPECT_TRUE(qvtest::IsFatalEnd(qvtest::AwaitFatalEnd(s, 60000),
                                 qvtest::FatalReportLines("分配 70000 字节内存失败!", "0, 0")));
  EXPECT_EQ(ReadLogLines(log),
            (std::vector<std::string>{kResetState, "clicked", "memory exhausted"}));
  DeleteFileW(log.c_str());
}

TEST(HandlerAllocationNothrow, GivesNullAndTheProgramGoesOn) {
  const std::wstring log = qvtest::TempLogPath();
  Started s = StartFixture("nothrow", "2130706432", log);
  ASSERT_TRUE(s.process);
  EXPECT_EQ(WaitExit(s), 0u);
  EXPECT_EQ(ReadLogLines(log), (std::vector<std::string>{kResetState, "clicked",
                                                         "nothrow: null, null", "exit routine"}));
  DeleteFileW(log.c_str());
}

}  // namespace
