// The platform's fatal-error report as a test sees it from outside the process: a box captioned
// "错误" with one OK button, its text line by line, and then the end of the process with -1.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"

namespace qvtest {

// The report's text cut at its line breaks, for a message (empty: none) and the information
// values as "first, second"; `tagLines` are the lines a window id as first value adds.
std::vector<std::string> FatalReportLines(const std::string& message, const std::string& values,
                                          const std::vector<std::string>& tagLines = {});

// The tag lines of a window the definitions hold, for its own record (second value 0).
std::vector<std::string> WindowTagLines(const std::string& windowTag, const std::string& unitTag);
// The tag line of a window id the definitions do not hold.
std::vector<std::string> MissingWindowLines();

// How a started process ended: the box it showed, pressed with its OK button, and its exit code.
struct FatalEnd {
  bool boxShown = false;  // a box captioned "错误" with an OK button came up
  std::vector<std::string> lines;
  DWORD exitCode = 0xDEAD;
};
// `timeoutMs` bounds the wait for the box.
FatalEnd AwaitFatalEnd(const Started& started, int timeoutMs = 15000);
FatalEnd RunToFatalEnd(const std::wstring& commandLine);

// The end every fatal report makes: the box with exactly these lines, then exit code -1.
::testing::AssertionResult IsFatalEnd(const FatalEnd& end, const std::vector<std::string>& lines);
::testing::AssertionResult EndsWithFatalReport(const std::wstring& commandLine,
                                               const std::vector<std::string>& lines);

}  // namespace qvtest
