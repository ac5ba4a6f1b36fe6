// Memory that runs out at any allocation of a whole session ends the program with the report
// naming the bytes asked for, and exit code -1, without running the exit routines; never a crash
// or a hang.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "gui_test.h"
#include "text_codec.h"

namespace {

std::wstring TempLog() {
  wchar_t dir[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  GetTempFileNameW(dir, L"qva", 0, path);
  DeleteFileW(path);
  return path;
}

std::vector<std::string> Lines(const std::wstring& path) {
  std::vector<std::string> lines;
  std::ifstream in(qv::GbkFromWide(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  DWORD exitCode = 0xDEAD;
  std::string boxText;  // empty when no box came
};

Outcome RunScenario(int failAt, const std::wstring& log) {
  Outcome o;
  HANDLE process = nullptr;
  qvtest::RunProcess(L"" ALLOC_FIXTURE_EXE L" " + std::to_wstring(failAt) + L" \"" + log + L"\"", 0,
                     &process);
  if (!process) return o;
  for (int t = 0; t < 300; ++t) {
    HWND box = FindWindowW(L"#32770", qv::WideFromGbk("错误").c_str());
    if (box) {
      wchar_t text[1024] = {};
      GetDlgItemTextW(box, 0xFFFF, text, 1024);
      o.boxText = qv::GbkFromWide(text);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      break;
    }
    if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0) break;
  }
  if (WaitForSingleObject(process, 15000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &o.exitCode);
  else TerminateProcess(process, 0xDEAD);
  CloseHandle(process);
  return o;
}

TEST(AllocationFaults, EveryAllocationOfASessionCanFailCleanly) {
  const std::wstring countLog = TempLog();
  Outcome counted = RunScenario(0, countLog);
  ASSERT_EQ(counted.exitCode, 0u) << counted.boxText;
  std::vector<uint32_t> sizes;
  bool ended = false, exitRan = false;
  for (const std::string& line : Lines(countLog)) {
    if (line.rfind("alloc ", 0) == 0) sizes.push_back(static_cast<uint32_t>(std::stoul(line.substr(6))));
    ended |= line == "loop ended";
    exitRan |= line == "exit routine";
  }
  DeleteFileW(countLog.c_str());
  ASSERT_TRUE(ended && exitRan);
  ASSERT_GT(sizes.size(), 10u) << "the scenario should build texts";
  std::printf("the scenario makes %zu allocations\n", sizes.size());

  for (size_t k = 1; k <= sizes.size(); ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    const std::wstring log = TempLog();
    Outcome o = RunScenario(static_cast<int>(k), log);
    EXPECT_EQ(o.exitCode, 0xFFFFFFFFu);
    const std::string expected = "分配 " + std::to_string(sizes[k - 1]) + " 字节内存失败!";
    EXPECT_NE(o.boxText.find("错误信息：" + expected), std::string::npos) << qvtest::HexBytes(o.boxText);
    for (const std::string& line : Lines(log)) EXPECT_NE(line, "exit routine");
    DeleteFileW(log.c_str());
  }
}

}  // namespace
