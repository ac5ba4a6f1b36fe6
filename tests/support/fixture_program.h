// What the programs that tests start whole share: their arguments, and a start from a window
// definition of their own (own_definition.h).
#pragma once

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "own_definition.h"
#include "quorvel/platform.h"

namespace qvtest {

// The program's arguments after its own name, each character narrowed: the tests pass only
// ASCII scenario names, numbers and temporary paths.
inline std::vector<std::string> FixtureArguments() {
  std::vector<std::string> arguments;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 1; i < argc; ++i) {
    std::string narrowed;
    for (const wchar_t* c = argv[i]; *c; ++c) narrowed += static_cast<char>(*c);
    arguments.push_back(narrowed);
  }
  LocalFree(argv);
  return arguments;
}

// Adds a line to the log file a test named, which it reads back with ReadLogLines; nothing
// without a path.
inline void AppendLogLine(const std::string& path, const std::string& line) {
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return;
  std::fprintf(f, "%s\n", line.c_str());
  std::fclose(f);
}

}  // namespace qvtest
