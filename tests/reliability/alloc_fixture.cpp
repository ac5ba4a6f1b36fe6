// The whole program run through one scenario: start, type 1990, Enter, a click on the button,
// Delete, Esc. Posted as input to the real loop before it starts.
//   alloc_fixture 0 LOG   counts: logs the size of every allocation of the text store, in order
//   alloc_fixture K LOG   makes the K-th allocation fail
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/program.h"
#include "keyboard.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "tests/support/fixture_program.h"
#include "ui/window_ids.h"
#include "window_unit.h"

namespace {

std::string g_log;

void Log(const std::string& line) {
  qvtest::AppendLogLine(g_log, line);
}

void LogAllocation(uint32_t bytes) {
  Log("alloc " + std::to_string(bytes));
}
void RecordExit() {
  Log("exit routine");
}

HWND Unit(UnitId id) {
  return qv::Runtime::Get().FindLoadedWindow(MainWindow)->FindUnit(id)->hwnd();
}

// All of the scenario is queued before the loop starts: keys that make no character.
void PostKey(HWND to, WORD vk) {
  qvtest::PostKeyDown(to, vk);
  qvtest::PostKeyUp(to, vk);
}

}  // namespace

int32_t ProgramEntry() {
  const std::vector<std::string> arguments = qvtest::FixtureArguments();
  const int failAt = arguments.size() > 0 ? std::atoi(arguments[0].c_str()) : 0;
  if (arguments.size() > 1) g_log = arguments[1];

  InitializeRuntime();
  if (failAt == 0)
    qv::SetAllocationObserver(LogAllocation);
  else
    qv::FailAllocationAfter(failAt);
  StartupRoutine();
  RegisterExitRoutine(RecordExit);
  LoadWindow(MainWindow);

  HWND edit = Unit(BirthYearEdit), button = Unit(CalculateButton);
  for (char c : std::string("1990")) qvtest::PostTypedCharacter(edit, c);
  PostKey(edit, VK_RETURN);
  PostMessageW(button, BM_CLICK, 0, 0);
  PostKey(edit, VK_DELETE);
  PostKey(edit, VK_ESCAPE);
  RunMessageLoop();
  if (failAt == 0) Log("loop ended");
  return 0;
}
