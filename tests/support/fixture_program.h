// What the programs that tests start whole share: their arguments, and a start from a window
// definition of their own in place of the program's.
#pragma once

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "quorvel/platform.h"
#include "runtime.h"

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

// Initializes the runtime with the program's own header but `data` as its window definition.
inline void InitializeWithDefinition(const void* data, uint32_t size) {
  static ProgramHeader header;  // the runtime keeps using it
  header = ProgramHeaderRecord;
  header.templateStart = data;
  header.templateSize = size;
  qv::Runtime::Get().Initialize(header);
}

// Appends one line to the log file at `path`; a program that ends at any moment has written every
// line before it. Nothing is written when the path is empty or the file cannot be opened.
inline void AppendLogLine(const std::string& path, const std::string& line) {
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return;
  std::fprintf(f, "%s\n", line.c_str());
  std::fclose(f);
}

}  // namespace qvtest
