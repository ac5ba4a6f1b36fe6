// A program started whole by startup_tests: argv[1] picks what its start-up does, argv[2] names a
// file where the exit routine leaves its mark.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "quorvel/platform.h"
#include "runtime.h"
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
  if (g_logPath.empty()) return;
  FILE* f = std::fopen(g_logPath.c_str(), "a");
  if (!f) return;
  std::fprintf(f, "%s\n", line);
  std::fclose(f);
}

void RecordExit() {
  bool windowGone = qv::Runtime::Get().FindLoadedWindow(MainWindow) == nullptr &&
                    FindWindowW(nullptr, L"Quorvel Version 1.0 beta") == nullptr;
  Log(windowGone ? "exit routine: window gone" : "exit routine: window still there");
}

ProgramHeader HeaderWithTemplate(const void* data, uint32_t size) {
  ProgramHeader h = ProgramHeaderRecord;
  h.templateStart = data;
  h.templateSize = size;
  return h;
}

ProgramHeader g_header;

void Arguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  auto narrow = [](const wchar_t* w) {
    std::string s;
    for (; *w; ++w) s += static_cast<char>(*w);
    return s;
  };
  if (argc > 1) g_scenario = narrow(argv[1]);
  if (argc > 2) g_logPath = narrow(argv[2]);
  if (argc > 3) g_definitionLog = narrow(argv[3]);
  LocalFree(argv);
}

}  // namespace

int32_t ProgramEntry() {
  Arguments();
  qv::Runtime& rt = qv::Runtime::Get();
  if (g_scenario == "bad-template") {
    // The real definition cut short by one byte.
    g_header = HeaderWithTemplate(WindowTemplateData, WindowTemplateSize - 1);
    rt.Initialize(g_header);
  } else if (g_scenario == "definition-file") {
    // argv[2] holds the definition's bytes; the log goes to argv[3].
    static std::string bytes;
    FILE* f = std::fopen(g_logPath.c_str(), "rb");
    if (f) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
      std::fclose(f);
    }
    g_logPath = g_definitionLog;
    g_header = HeaderWithTemplate(bytes.data(), static_cast<uint32_t>(bytes.size()));
    rt.Initialize(g_header);
  } else if (g_scenario == "no-main-window") {
    g_header = HeaderWithTemplate(NoMainWindowTemplateData, NoMainWindowTemplateSize);
    rt.Initialize(g_header);
  } else {
    InitializeRuntime();
  }
  StartupRoutine();
  RegisterExitRoutine(RecordExit);
  RegisterExitRoutine(RecordExit);  // a second registration adds nothing
  LoadWindow(MainWindow);
  Log("window loaded");
  if (g_scenario == "definition-file") {
    DestroyWindow(rt.FindLoadedWindow(MainWindow)->hwnd());
  }
  if (g_scenario == "alloc-fail") {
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
