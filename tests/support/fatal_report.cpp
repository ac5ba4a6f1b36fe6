/*
 * Builds the lines a fatal-error box is expected to hold and checks them against what a started
 * process showed. The actual side is gathered in a fixed order: wait for the box, read its text
 * and buttons, press OK, then wait for the exit code. The result travels in a FatalEnd, whose
 * defaults already describe a failed run, so IsFatalEnd refuses a process that never started or
 * showed no box.
 */
#include "fatal_report.h"

#include "text_codec.h"

namespace qvtest {

// With message "m", values "1, 0" and no tag lines this gives six entries: the title, "", the
// message line, "", the values line and "". The empty entries count, because IsFatalEnd compares
// the lists exactly.
std::vector<std::string> FatalReportLines(const std::string& message, const std::string& values,
                                          const std::vector<std::string>& tagLines) {
  std::vector<std::string> lines = {"运行时出错!", ""};
  if (!message.empty()) {
    lines.push_back("错误信息：" + message);
    lines.push_back("");
  }
  lines.push_back("辅助定位错误的信息值: " + values);
  lines.insert(lines.end(), tagLines.begin(), tagLines.end());
  lines.push_back("");
  return lines;
}

std::vector<std::string> WindowTagLines(const std::string& windowTag, const std::string& unitTag) {
  return {"所访问窗口的\"标记\"属性值: \"" + windowTag + "\"",
          "所访问窗口组件的\"标记\"属性值: \"" + unitTag + "\""};
}

std::vector<std::string> MissingWindowLines() {
  return {"未找到所指定的窗口"};
}

namespace {
bool Shown(HWND box, int button) {
  HWND h = GetDlgItem(box, button);
  return h && IsWindowVisible(h);
}
}  // namespace

FatalEnd AwaitFatalEnd(const Started& started, int timeoutMs) {
  FatalEnd end;
  if (HWND box = AwaitProcessWindow(started, qv::WideFromGbk("错误"), timeoutMs)) {
    wchar_t text[2048] = {};
    // 0xFFFF is the id of a message box's static text. It has to be read before the click below
    // closes the box.
    GetDlgItemTextW(box, 0xFFFF, text, 2048);
    end.lines = SplitAtCrLf(qv::GbkFromWide(text));
    end.boxShown = Shown(box, IDOK);
    // IDCANCEL to IDNO are the ids 2 to 7; one visible button among them turns boxShown off.
    for (int other = IDCANCEL; other <= IDNO; ++other) end.boxShown &= !Shown(box, other);
    // Pressed as the user would.
    PostMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
  }
  // Reached without a box too, so the exit code is recorded either way.
  end.exitCode = WaitExit(started);
  return end;
}

FatalEnd RunToFatalEnd(const std::wstring& commandLine) {
  const Started started = Start(commandLine);
  if (!started.process) return FatalEnd{};
  return AwaitFatalEnd(started);
}

::testing::AssertionResult IsFatalEnd(const FatalEnd& end, const std::vector<std::string>& lines) {
  std::string shown;
  for (const std::string& line : end.lines) shown += "[" + line + "] ";
  if (!end.boxShown) return ::testing::AssertionFailure() << "no error box with one OK button";
  if (end.lines != lines) {
    std::string wanted;
    for (const std::string& line : lines) wanted += "[" + line + "] ";
    return ::testing::AssertionFailure() << "the box reads " << shown << "in place of " << wanted;
  }
  // The exit code is a DWORD, in which -1 reads as 0xFFFFFFFF.
  if (end.exitCode != 0xFFFFFFFFu)
    return ::testing::AssertionFailure() << "exit code " << end.exitCode << " after " << shown;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult EndsWithFatalReport(const std::wstring& commandLine,
                                               const std::vector<std::string>& lines) {
  return IsFatalEnd(RunToFatalEnd(commandLine), lines);
}

}  // namespace qvtest
