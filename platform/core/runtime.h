// The platform's process-wide state: the program's header, the text store, the exit routines,
// the window definitions and the windows that are loaded.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quorvel/platform.h"
#include "window_template.h"

namespace qv {

class Unit;
class WindowUnit;

// Ends the program with the platform's error box; never returns. `message` is code page 936 and
// is only ever inserted as data, never used as a format.
[[noreturn]] void FatalError(const std::string& message, int32_t errorCode, uint32_t info1,
                             uint32_t info2);
// The report of memory that ran out, naming the bytes asked for.
[[noreturn]] void FatalOutOfMemory(uint32_t byteCount);
// Gives back the memory kept for that report; the report does so first.
void ReleaseReportReserve();
// The text of the fatal-error box for these values, as FatalError would show it (code page 936).
std::string ComposeFatalReportForTest(const std::string& message, int32_t code, uint32_t info1,
                                      uint32_t info2);

// Messages of the fatal-error report, in code page 936.
extern const char* const kMsgTemplateUnreadable;      // 载入窗口模板数据段出错!
extern const char* const kMsgStartWindowFailed;       // 载入启动窗口失败
extern const char* const kMsgWindowNotLoadedForUnit;  // 未载入欲访问窗口组件所在的窗口
extern const char* const kMsgReadPropertyNotLoaded;  // 读取组件属性时发现指定窗口尚未载入
extern const char* const kMsgWritePropertyNotLoaded;  // 修改组件属性时发现指定窗口尚未载入
extern const char* const kMsgNoSuchUnit;  // 指定窗口或窗口组件不存在或尚未载入

class Runtime {
 public:
  static Runtime& Get();

  // Starts from a header; InitializeRuntime() passes the program's own ProgramHeaderRecord.
  void Initialize(const ProgramHeader& header);
  void RunExitSequence();
  bool initialized() const { return initialized_; }

  const ProgramHeader* header() const { return header_; }
  bool InConstantArea(const void* p) const;
  const void* constantAreaStart() const { return constStart_; }
  uint32_t constantAreaSize() const { return constSize_; }

  void AddExitRoutine(ExitRoutineFn routine);
  void ClearExitRoutines() { exitRoutines_.clear(); }
  const std::vector<ExitRoutineFn>& exitRoutines() const { return exitRoutines_; }

  // Event dispatch to the program's handlers; once stopped it stays stopped.
  bool dispatchEnabled() const { return dispatchEnabled_; }
  void StopDispatch() { dispatchEnabled_ = false; }
  EventResult InvokeHandler(int32_t handlerIndex, const EventArgs& args);

  const WindowDefinition* FindDefinition(WindowId id) const;
  // For tests that load definitions other than the program's (no window may be loaded).
  void ReplaceDefinitionsForTest(std::vector<WindowDefinition> definitions);
  const std::vector<WindowDefinition>& definitions() const { return definitions_; }

  // Loaded windows, by id.
  WindowUnit* FindLoadedWindow(WindowId id) const;
  void AddLoadedWindow(WindowId id, std::unique_ptr<WindowUnit> window);
  // Called when a window's Win32 window is gone; deletes the window object.
  void WindowGone(WindowId id);
  size_t loadedWindowCount() const { return loaded_.size(); }

  bool loopStarted() const { return loopStarted_; }
  void MarkLoopStarted() { loopStarted_ = true; }
  int32_t quitCode() const { return quitCode_; }
  void SetQuitCode(int32_t code) { quitCode_ = code; }

  uint32_t runMode() const { return runMode_; }
  HINSTANCE instance() const;

 private:
  const ProgramHeader* header_ = nullptr;
  bool initialized_ = false;
  bool dispatchEnabled_ = true;
  bool loopStarted_ = false;
  int32_t quitCode_ = 0;
  uint32_t runMode_ = 0, reservedWord_ = 0, idCounterBase_ = 0;
  const uint8_t* constStart_ = nullptr;
  uint32_t constSize_ = 0;
  const Handler* handlers_ = nullptr;
  uint32_t handlerCount_ = 0;
  std::vector<ExitRoutineFn> exitRoutines_;
  std::vector<WindowDefinition> definitions_;
  std::map<WindowId, std::unique_ptr<WindowUnit>> loaded_;
};

// LoadWindow without the fatal report: false when the window or one of its units cannot be made
// (nothing of it is left then).
bool TryLoadWindow(WindowId id);

// One message of the thread's queue as the message loop handles it: the window's key handling
// first, then translation and dispatch.
void DispatchThreadMessage(const MSG& msg);

// Statistics of the text store, for tests and benchmarks.
struct MemoryStats {
  int64_t liveBlocks;
  int64_t liveBytes;
  int64_t allocations;
};
MemoryStats GetMemoryStats();
// Called with the size of every allocation of the text store, in order (null: none).
void SetAllocationObserver(void (*observer)(uint32_t byteCount));
// Makes the n-th allocation from now on fail (1 = the next one); 0 switches failing off.
void FailAllocationAfter(int64_t n);

}  // namespace qv
