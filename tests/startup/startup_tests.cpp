// Start-up and exit: the program's records, the text store's rule for constants, the exit
// sequence and the fatal-error report, seen from outside the process where it matters.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/constant_area.h"
#include "gui_test.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "text_codec.h"

extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;
extern const Handler WindowHandlers[];

namespace {

std::vector<uint8_t> Bytes(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}

TEST(ProgramRecords, ConstantAreaHoldsTheFiveConstantsPackedByteForByte) {
  const std::vector<uint8_t> expected = {
      0x00,                                                  // EmptyText
      0xCA, 0xB5, 0xCB, 0xEA, 0xA3, 0xBA, 0x20, 0x00,        // RealAgePrefix
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,        // NominalAgeIncrement 1.0
      0xD0, 0xE9, 0xCB, 0xEA, 0xA3, 0xBA, 0x20, 0x00,        // NominalAgePrefix
      0xB5, 0xE7, 0xC4, 0xD4, 0xCA, 0xB1, 0xBC, 0xE4, 0xA3, 0xBA, 0x00};  // ClockPrefix
  ASSERT_EQ(expected.size(), 36u);
  EXPECT_EQ(Bytes(&ConstantArea, sizeof ConstantArea), expected);
  EXPECT_EQ(reinterpret_cast<const char*>(&ConstantArea) + 1, RealAgePrefix);
  EXPECT_EQ(reinterpret_cast<const char*>(&ConstantArea) + 25, ClockPrefix);
}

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
  ASSERT_EQ(h.libraryCount, 2u);
  EXPECT_EQ(h.libraryTable[0], &CoreLibrary);
  EXPECT_EQ(h.libraryTable[1], &InterfaceLibrary);
  EXPECT_EQ(h.dllCommandCount, 0u);
  EXPECT_EQ(h.dllFileNames, nullptr);
  EXPECT_EQ(h.dllCommandNames, nullptr);
}

class TextStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!qv::Runtime::Get().initialized()) InitializeRuntime();
  }
};

TEST_F(TextStore, FreeMemoryLeavesEveryAddressInsideTheConstantAreaAlone) {
  const std::vector<uint8_t> before = Bytes(&ConstantArea, sizeof ConstantArea);
  const qv::MemoryStats stats = qv::GetMemoryStats();
  const char* base = reinterpret_cast<const char*>(&ConstantArea);
  for (size_t offset = 0; offset < sizeof ConstantArea; ++offset)
    FreeMemory(const_cast<char*>(base + offset));
  FreeMemory(nullptr);
  EXPECT_EQ(Bytes(&ConstantArea, sizeof ConstantArea), before);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, stats.liveBlocks);
}

TEST_F(TextStore, ReallocatingAConstantCopiesToTheAreaEndOrTheNewSize) {
  struct Case {
    const char* start;
    uint32_t newSize;
    uint32_t copied;
  };
  const char* base = reinterpret_cast<const char*>(&ConstantArea);
  const Case cases[] = {
      {ClockPrefix, 64, 11},    // to the end of the area
      {ClockPrefix, 4, 4},      // only as many as the new size
      {RealAgePrefix, 8, 8},    // the prefix itself
      {base + 35, 16, 1},       // the last byte of the area
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start - base);
    char* fresh = static_cast<char*>(ReallocateMemory(const_cast<char*>(c.start), c.newSize));
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(qv::Runtime::Get().InConstantArea(fresh));
    EXPECT_EQ(std::memcmp(fresh, c.start, c.copied), 0);
    FreeMemory(fresh);
  }
  EXPECT_STREQ(RealAgePrefix, "实岁： ");
  EXPECT_EQ(NominalAgeIncrement, 1.0);
}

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

std::wstring TempLogPath() {
  wchar_t dir[MAX_PATH], path[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  GetTempFileNameW(dir, L"qvl", 0, path);
  DeleteFileW(path);
  return path;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
  std::vector<std::string> lines;
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return lines;
  char buffer[4096];
  DWORD got = 0;
  std::string all;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got) all.append(buffer, got);
  CloseHandle(f);
  std::istringstream in(all);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct ProcessWindowSearch {
  DWORD pid;
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<ProcessWindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  if (owner == s->pid && wcscmp(text, s->title) == 0 && IsWindowVisible(h)) {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

HWND FindProcessWindow(DWORD pid, const wchar_t* title, int timeoutMs) {
  ProcessWindowSearch search{pid, title, nullptr};
  auto end = GetTickCount() + timeoutMs;
  while (!search.found && GetTickCount() < end) {
    EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(50);
  }
  return search.found;
}

struct Started {
  HANDLE process = nullptr;
  DWORD pid = 0;
};

Started Start(const std::wstring& commandLine) {
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::vector<wchar_t> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back(L'\0');
  Started s;
  if (CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    CloseHandle(pi.hThread);
    s.process = pi.hProcess;
    s.pid = pi.dwProcessId;
  }
  return s;
}

DWORD WaitExit(const Started& s, int timeoutMs = 15000) {
  DWORD code = 0xDEAD;
  if (WaitForSingleObject(s.process, timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(s.process, &code);
  else TerminateProcess(s.process, 0xDEAD);
  CloseHandle(s.process);
  return code;
}

std::wstring Fixture(const char* scenario, const std::wstring& log) {
  return std::wstring(L"" STARTUP_FIXTURE_EXE) + L" " + qv::WideFromGbk(scenario) + L" \"" + log + L"\"";
}

// The error box: its text split at CR LF, dismissed with OK.
std::vector<std::string> ReadAndDismissErrorBox(const Started& s) {
  HWND box = FindProcessWindow(s.pid, qv::WideFromGbk("错误").c_str(), 15000);
  if (!box) return {};
  wchar_t text[2048] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 2048);
  std::string gbk = qv::GbkFromWide(text);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = gbk.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(gbk.substr(from, at - from));
  lines.push_back(gbk.substr(from));
  return lines;
}

TEST(Exit, ClosingTheWindowEndsTheLoopRunsTheExitRoutineOnceAndExitsWithZero) {
  const std::wstring log = TempLogPath();
  Started s = Start(Fixture("normal", log));
  ASSERT_TRUE(s.process);
  HWND window = FindProcessWindow(s.pid, L"Quorvel Version 1.0 beta", 15000);
  ASSERT_TRUE(window);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitExit(s), 0u);
  EXPECT_EQ(ReadLines(log), (std::vector<std::string>{"window loaded", "loop ended",
                                                       "exit routine: window gone"}));
  DeleteFileW(log.c_str());
}

TEST(Exit, NoWindowWhenTheLoopStartsMeansTheLoopReturnsAtOnce) {
  const std::wstring log = TempLogPath();
  Started s = Start(Fixture("destroy-in-loop-start", log));
  ASSERT_TRUE(s.process);
  EXPECT_EQ(WaitExit(s), 0u);
  EXPECT_EQ(ReadLines(log),
            (std::vector<std::string>{"window loaded", "window destroyed before the loop",
                                      "loop ended", "exit routine: window gone"}));
  DeleteFileW(log.c_str());
}

TEST(Exit, TheProgramItselfEndsWithZeroWhenItsWindowIsClosed) {
  Started s = Start(L"" QUORVEL_EXE);
  ASSERT_TRUE(s.process);
  HWND window = FindProcessWindow(s.pid, L"Quorvel Version 1.0 beta", 15000);
  ASSERT_TRUE(window);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitExit(s), 0u);
}

struct FatalCase {
  const char* scenario;
  std::vector<std::string> lines;
  bool windowLoaded;
};

class FatalReport : public ::testing::TestWithParam<FatalCase> {};

TEST_P(FatalReport, ShowsTheErrorBoxThenEndsWithMinusOneWithoutExitRoutines) {
  const FatalCase& c = GetParam();
  const std::wstring log = TempLogPath();
  Started s = Start(Fixture(c.scenario, log));
  ASSERT_TRUE(s.process);
  EXPECT_EQ(ReadAndDismissErrorBox(s), c.lines);
  EXPECT_EQ(WaitExit(s), 0xFFFFFFFFu);
  std::vector<std::string> expectedLog;
  if (c.windowLoaded) expectedLog.push_back("window loaded");
  EXPECT_EQ(ReadLines(log), expectedLog);
  DeleteFileW(log.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalReport,
    ::testing::Values(
        FatalCase{"bad-template",
                  {"运行时出错!", "", "错误信息：载入窗口模板数据段出错!", "",
                   "辅助定位错误的信息值: 0, 0", ""},
                  false},
        FatalCase{"no-main-window",
                  {"运行时出错!", "", "错误信息：载入启动窗口失败", "",
                   "辅助定位错误的信息值: 1375797249, 0", "未找到所指定的窗口", ""},
                  false},
        FatalCase{"alloc-fail",
                  {"运行时出错!", "", "错误信息：分配 123 字节内存失败!", "",
                   "辅助定位错误的信息值: 0, 0", ""},
                  true}));

}  // namespace
