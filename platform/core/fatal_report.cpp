// The platform's fatal-error report: an error box, then the end of the process with code -1.
#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime.h"
#include "text_codec.h"
#include "window_unit.h"

namespace qv {

const char* const kMsgTemplateUnreadable = "载入窗口模板数据段出错!";
const char* const kMsgStartWindowFailed = "载入启动窗口失败";
const char* const kMsgWindowNotLoadedForUnit = "未载入欲访问窗口组件所在的窗口";
const char* const kMsgReadPropertyNotLoaded = "读取组件属性时发现指定窗口尚未载入";
const char* const kMsgWritePropertyNotLoaded = "修改组件属性时发现指定窗口尚未载入";
const char* const kMsgNoSuchUnit = "指定窗口或窗口组件不存在或尚未载入";

namespace {

const char* const kCrLf = "\r\n";

bool IsWindowId(uint32_t value) {
  return (value & 0x0F000000) == 0x02000000;
}

std::string Decimal(long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld", value);
  return buffer;
}

std::string ComposeReport(const std::string& message, int32_t code, uint32_t info1,
                          uint32_t info2) {
  std::string text = "运行时出错!";
  text += kCrLf;
  if (code != 0) text += std::string(kCrLf) + "错误代码：" + Decimal(code) + kCrLf;
  if (!message.empty()) text += std::string(kCrLf) + "错误信息：" + message + kCrLf;
  text += std::string(kCrLf) + "辅助定位错误的信息值: " + Decimal(info1) + ", " + Decimal(info2);
  if (IsWindowId(info1)) {
    const WindowDefinition* def = Runtime::Get().FindDefinition(info1);
    if (!def) {
      text += std::string(kCrLf) + "未找到所指定的窗口";
    } else {
      text += std::string(kCrLf) + "所访问窗口的\"标记\"属性值: \"" + def->window().tag + "\"";
      const UnitRecord* unit = info2 == 0 ? &def->window() : def->FindUnitRecord(info2);
      if (unit)
        text += std::string(kCrLf) + "所访问窗口组件的\"标记\"属性值: \"" + unit->tag + "\"";
      else
        text += std::string(kCrLf) + "未找到所指定的窗口组件";
    }
  }
  text += kCrLf;
  return text;
}

bool g_reporting = false;

}  // namespace

std::string ComposeFatalReportForTest(const std::string& message, int32_t code, uint32_t info1,
                                      uint32_t info2) {
  return ComposeReport(message, code, info1, info2);
}

void FatalError(const std::string& message, int32_t errorCode, uint32_t info1, uint32_t info2) {
  Runtime& rt = Runtime::Get();
  rt.StopDispatch();
  // A fault inside the report, or inside the exit sequence after it, ends the process at once:
  // going through them again would meet the same fault, without end once memory has run out.
  if (g_reporting) ExitProcess(static_cast<UINT>(-1));
  g_reporting = true;
  std::wstring text = WideFromGbk(ComposeReport(message, errorCode, info1, info2));
  MessageBoxW(nullptr, text.c_str(), WideFromGbk("错误").c_str(), MB_OK | MB_ICONERROR);
  if (rt.runMode() == 2) DebugBreak();
  rt.ClearExitRoutines();
  rt.RunExitSequence();
  ExitProcess(static_cast<UINT>(-1));
}

void FatalOutOfMemory(uint32_t byteCount) {
  ReleaseReportReserve();
  // The message is built here from a fixed pattern; the count is the only thing inserted.
  char message[64];
  std::snprintf(message, sizeof message, "分配 %lu 字节内存失败!",
                static_cast<unsigned long>(byteCount));
  FatalError(message, 0, 0, 0);
}

}  // namespace qv
