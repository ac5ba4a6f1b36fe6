// Memory that runs out at any allocation of a whole session ends the program with the report
// naming the bytes asked for, and exit code -1, without running the exit routines; never a crash
// or a hang.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "gui_test.h"
#include "text_codec.h"

namespace {

struct Outcome {
  DWORD exitCode = 0xDEAD;
  std::string boxText;  // empty when no box came
};

Outcome RunScenario(int failAt, const std::wstring& log) {
  Outcome o;
  qvtest::Started s =
      qvtest::Start(L"" ALLOC_FIXTURE_EXE L" " + std::to_wstring(failAt) + L" \"" + log + L"\"");
  if (!s.process) return o;
  o.boxText = qvtest::ReadAndDismissErrorBox(s);
  o.exitCode = qvtest::WaitExit(s);
  return o;
}

TEST(AllocationFaults, EveryAllocationOfASessionCanFailCleanly) {
  const std::wstring countLog = qvtest::TempLogPath(L"qva");
  Outcome counted = RunScenario(0, countLog);
  ASSERT_EQ(counted.exitCode, 0u) << counted.boxText;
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
    Outcome o = RunScenario(static_cast<int>(k), log);
    EXPECT_EQ(o.exitCode, 0xFFFFFFFFu);
    const std::string expected = "分配 " + std::to_string(sizes[k - 1]) + " 字节内存失败!";
    EXPECT_NE(o.boxText.find("错误信息：" + expected), std::string::npos)
        << qvtest::HexBytes(o.boxText);
    for (const std::string& line : qvtest::ReadLogLines(log)) EXPECT_NE(line, "exit routine");
    DeleteFileW(log.c_str());
  }
}

}  // namespace
