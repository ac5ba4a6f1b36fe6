// A program started whole by the load-failure tests: argv[1] names, in hex, the window of
// load_failures.qvw that it loads.
#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cwchar>

#include "quorvel/platform.h"

extern const unsigned char FailuresTemplateData[];
extern const uint32_t FailuresTemplateSize;

namespace {
const LibraryRecord* const kLibraries[] = {&CoreLibrary, &InterfaceLibrary};

WindowId WindowFromArguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  WindowId id = argc > 1 ? static_cast<WindowId>(std::wcstoul(argv[1], nullptr, 16)) : 0;
  LocalFree(argv);
  return id;
}
}  // namespace

const ProgramHeader ProgramHeaderRecord = {
    3, 0,          0x10020, nullptr, nullptr, 0, FailuresTemplateData, FailuresTemplateSize,
    2, kLibraries, 0,       nullptr, nullptr,
};

int32_t ProgramEntry() {
  InitializeRuntime();
  LoadWindow(WindowFromArguments());
  RunMessageLoop();
  return 0;
}
