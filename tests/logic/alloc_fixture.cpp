// A program started whole by logic_handler_tests: it runs ComputeAges with the text store made to
// fail at one of the two captions (argv[1]: "real" or "nominal") and writes to the file argv[2]
// what the labels show when the error box comes up.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "logic/handlers.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "tests/support/fixture_program.h"
#include "ui/window_ids.h"
#include "unit_text.h"
#include "window_unit.h"

namespace {

std::string g_scenario;
std::string g_logPath;
bool g_labelsLogged = false;

void Log(const std::string& line) {
  qvtest::AppendLogLine(g_logPath, line);
}

int64_t Allocations() {
  return qv::GetMemoryStats().allocations;
}

LRESULT CALLBACK OnActivation(int code, WPARAM wParam, LPARAM lParam) {
  wchar_t className[16] = {};
  if (code == HCBT_ACTIVATE && !g_labelsLogged &&
      GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16) &&
      std::wstring(className) == L"#32770") {
    g_labelsLogged = true;
    Log("real: " + qvtest::ReadText(RealAgeLabel));
    Log("nominal: " + qvtest::ReadText(NominalAgeLabel));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Arguments() {
  const std::vector<std::string> arguments = qvtest::FixtureArguments();
  if (arguments.size() > 0) g_scenario = arguments[0];
  if (arguments.size() > 1) g_logPath = arguments[1];
}

}  // namespace

int32_t ProgramEntry() {
  Arguments();
  InitializeRuntime();
  qv::SetClockForTest([] { return int64_t{1751371200}; });  // 1 July 2025
  RegisterExitRoutine([] { Log("exit routine"); });
  LoadWindow(MainWindow);
  // With 2016 in the box every text of the computation has its own length: the box text 5
  // bytes, "9" 2, its caption 9, "10" 3, its caption 10.
  qvtest::WriteText(BirthYearEdit, "2016");
  int64_t from = Allocations();
  FreeMemory(PayloadToText(
      static_cast<uint32_t>(GetUnitProperty(MainWindow, BirthYearEdit, TextProperty, WholeValue))));
  const int64_t boxRead = Allocations() - from;
  from = Allocations();
  qvtest::WriteText(RealAgeLabel, "R-mark");
  const int64_t labelWrite = Allocations() - from;
  qvtest::WriteText(NominalAgeLabel, "N-mark");
  // In order: the box text, the real-age text, its caption, the label's copy, the nominal-age
  // text, its caption.
  const int64_t failing = g_scenario == "real" ? boxRead + 2 : boxRead + 2 + labelWrite + 2;
  SetWindowsHookExW(WH_CBT, OnActivation, nullptr, GetCurrentThreadId());
  qv::FailAllocationAfter(failing);
  ComputeAges();
  Log("ComputeAges returned");
  DestroyWindow(qv::Runtime::Get().FindLoadedWindow(MainWindow)->hwnd());
  RunMessageLoop();
  return 0;
}
