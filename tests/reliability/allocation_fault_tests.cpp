// Memory that runs out at any allocation of a whole session ends the program with the report
// naming the bytes asked for, and exit code -1, without running the exit routines; never a crash
// or a hang.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fatal_report.h"
#include "gui_test.h"
#include "text_codec.h"

namespace {

qvtest::FatalEnd RunScenario(int failAt, const std::wstring& log) {
  return qvtest::RunToFatalEnd(L"" ALLOC_FIXTURE_EXE L" " + std::to_wstring(failAt) + L" \"" + log +
                               L"\"");
}

TEST(AllocationFaults, EveryAllocationOfASessionCanFailCleanly) {
  const std::wstring countLog = qvtest::TempLogPath(L"qva");
  const qvtest::FatalEnd counted = RunScenario(0, countLog);
  ASSERT_EQ(counted.exitCode, 0u) << counted.lines.size() << " lines of an error box";
  std::vector<uint32_t> sizes;
  bool ended = false, exitRan = false;
  for (const std::string& line : qvtest::ReadLogLines(countLog)) {
    if (line.rfind("alloc ", 0) == 0)
      sizes.push_back(static_cast<uint32_t>(std::stoul(line.substr(6))));
    ended |= line == "loop ended";
    exitRan |= line == "exit routine";
  }
  DeleteFileW(countLog.c_str());
  ASSERT_TRUE(ended && exitRan);
  ASSERT_GT(sizes.size(), 10u) << "the scenario should build texts";
  std::printf("the scenario makes %zu allocations\n", sizes.size());

  for (size_t k = 1; k <= sizes.size(); ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const std::wstring log = qvtest::TempLogPath(L"qva");
    const std::string expected = "分配 " + std::to_string(sizes[k - 1]) + " 字节内存失败!";
    EXPECT_TRUE(qvtest::IsFatalEnd(RunScenario(static_cast<int>(k), log),
                                   qvtest::FatalReportLines(expected, "0, 0")));
    for (const std::string& line : qvtest::ReadLogLines(log)) EXPECT_NE(line, "exit routine");
    DeleteFileW(log.c_str());
  }
}

}  // namespace
