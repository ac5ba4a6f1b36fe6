// A program started whole by startup_tests: argv[1] picks what its start-up does, argv[2] names a
// file where the exit routine leaves its mark.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "main_window_caption.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "tests/support/fixture_program.h"
#include "ui/window_ids.h"
#include "window_unit.h"

extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;
extern const unsigned char NoMainWindowTemplateData[];
extern const uint32_t NoMainWindowTemplateSize;

namespace {

std::string g_scenario;
std::string g_logPath;
std::string g_definitionLog;

void Log(const char* line) {
  qvtest::AppendLogLine(g_logPath, line);
}

void RecordExit() {
  // Both views must agree: the runtime no longer lists the window, and the system finds no
  // top-level window with its caption.
  bool windowGone = qv::Runtime::Get().FindLoadedWindow(MainWindow) == nullptr &&
                    FindWindowW(nullptr, qvtest::kMainWindowCaptionW) == nullptr;
  Log(windowGone ? "exit routine: window gone" : "exit routine: window still there");
}

void Arguments() {
  // An argument left out leaves its string empty, and an empty scenario takes the plain
  // InitializeRuntime path.
  const std::vector<std::string> arguments = qvtest::FixtureArguments();
  if (arguments.size() > 0) g_scenario = arguments[0];
  if (arguments.size() > 1) g_logPath = arguments[1];
  if (arguments.size() > 2) g_definitionLog = arguments[2];
}

}  // namespace

// The arguments come first because the scenario picks how the runtime is initialized. After that
// the order is fixed: start-up routine, exit routine, window, loop. A fatal error in
// initialization or in LoadWindow ends the process before "window loaded" is written, which is how
// the tests tell how far it came.
int32_t ProgramEntry() {
  Arguments();
  qv::Runtime& rt = qv::Runtime::Get();
  if (g_scenario == "bad-template") {
    // The real definition cut short by one byte.
    qvtest::InitializeWithDefinition(WindowTemplateData, WindowTemplateSize - 1);
  } else if (g_scenario == "definition-file") {
    // argv[2] holds the definition's bytes; the log goes to argv[3].
    static std::string bytes;
    // Until the swap below, g_logPath names the definition. If the file cannot be opened, `bytes`
    // stays empty and a definition of size 0 is passed on.
    FILE* f = std::fopen(g_logPath.c_str(), "rb");
    if (f) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
      std::fclose(f);
    }
    // Must come before the first Log call, which would otherwise append to the definition file.
    g_logPath = g_definitionLog;
    // `bytes` is static, so the data behind this pointer stays valid until the process exits.
    qvtest::InitializeWithDefinition(bytes.data(), static_cast<uint32_t>(bytes.size()));
  } else if (g_scenario == "no-main-window") {
    qvtest::InitializeWithDefinition(NoMainWindowTemplateData, NoMainWindowTemplateSize);
  } else {
    InitializeRuntime();
  }
  StartupRoutine();
  RegisterExitRoutine(RecordExit);
  RegisterExitRoutine(RecordExit);  // a second registration adds nothing
  LoadWindow(MainWindow);
  Log("window loaded");
  // With the window gone the loop has nothing to wait for, so this scenario ends without anyone
  // closing a window.
  if (g_scenario == "definition-file") {
    DestroyWindow(rt.FindLoadedWindow(MainWindow)->hwnd());
  }
  if (g_scenario == "alloc-fail") {
    // Set after the window is loaded, so that the failure falls on the request for 123 bytes that
    // the report must name. The line after it is logged only if AllocateMemory returns.
    qv::FailAllocationAfter(1);
    AllocateMemory(123);
    Log("allocation returned");
  } else if (g_scenario == "destroy-in-loop-start") {
    DestroyWindow(rt.FindLoadedWindow(MainWindow)->hwnd());
    Log("window destroyed before the loop");
  }
  RunMessageLoop();
  Log("loop ended");
  return 0;
}
