// A program started whole by the load-failure tests: argv[1] names, in hex, the window of
// load_failures.qvw that it loads.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "quorvel/platform.h"
#include "tests/support/fixture_program.h"

extern const unsigned char FailuresTemplateData[];
extern const uint32_t FailuresTemplateSize;

namespace {
const LibraryRecord* const kLibraries[] = {&CoreLibrary, &InterfaceLibrary};

WindowId WindowFromArguments() {
  const std::vector<std::string> arguments = qvtest::FixtureArguments();
  return arguments.empty() ? 0
                           : static_cast<WindowId>(std::strtoul(arguments[0].c_str(), nullptr, 16));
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
