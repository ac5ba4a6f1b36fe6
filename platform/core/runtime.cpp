/*
 * Holds the state of the running program and takes it from start to exit. Initialize parses the
 * window template into definitions, LoadWindow makes windows from them by id, and InvokeHandler
 * calls the program's handlers by index. Loaded windows belong to the map loaded_ until WindowGone
 * removes them; the last one to go ends the message loop. Initialize has to come before
 * LoadWindow, which otherwise finds no definition and ends in FatalError.
 */
#include "runtime.h"

#include <new>

#include "unit.h"
#include "window_unit.h"

namespace qv {

Runtime& Runtime::Get() {
  static Runtime runtime;
  return runtime;
}

HINSTANCE Runtime::instance() const {
  return GetModuleHandleW(nullptr);
}

void Runtime::Initialize(const ProgramHeader& header) {
  // Only the address is kept: the header must stay valid until RunExitSequence has read its
  // library table again.
  header_ = &header;
  runMode_ = header.runMode;
  reservedWord_ = header.reservedWord;
  idCounterBase_ = header.idCounterBase;
  if (header.constantAreaSize != 0) {
    constStart_ = static_cast<const uint8_t*>(header.constantAreaStart);
    constSize_ = header.constantAreaSize;
  }
  // The program declares no DLL commands; a table of them would be taken over here and its
  // modules loaded on first use.
  for (uint32_t i = 0; i < header.libraryCount; ++i)
    if (header.libraryTable[i]->startup) header.libraryTable[i]->startup();
  handlers_ = header.handlerBase;
  if (header.templateSize != 0) {
    const uint8_t* data = static_cast<const uint8_t*>(header.templateStart);
    uint32_t handlerCount = 0;
    // Parsed into a local list, so definitions_ is replaced only after the whole template has been
    // read.
    std::vector<WindowDefinition> defs;
    bool ok = false;
    try {
      ok = ParseWindowTemplate(data, header.templateSize, &defs, &handlerCount);
    } catch (const std::bad_alloc&) {
      ok = false;
    }
    if (!ok) FatalError(kMsgTemplateUnreadable, 0, 0, 0);
    handlerCount_ = handlerCount;
    definitions_ = std::move(defs);
  }
  initialized_ = true;
}

void Runtime::RunExitSequence() {
  StopDispatch();
  // Windows that are still there go first, so that an exit routine finds no unit.
  while (!loaded_.empty()) {
    // Looked up afresh each round, as destroying a window changes the map. The loop relies on
    // DestroyWindow leading to WindowGone; an entry without an hwnd is erased directly.
    WindowUnit* w = loaded_.begin()->second.get();
    if (w->hwnd())
      DestroyWindow(w->hwnd());
    else
      loaded_.erase(loaded_.begin());
  }
  definitions_.clear();
  std::vector<ExitRoutineFn> routines;
  // Taken out of the member first, so a routine that registers another does not disturb the loop
  // below; the newcomer is not run by it.
  routines.swap(exitRoutines_);
  for (ExitRoutineFn routine : routines) routine();
  if (header_) {
    for (uint32_t i = 0; i < header_->libraryCount; ++i)
      if (header_->libraryTable[i]->shutdown) header_->libraryTable[i]->shutdown();
  }
  // Cleared last, because FreeMemory and ReallocateMemory recognise constants by this range and
  // the routines above may still pass them some.
  constStart_ = nullptr;
  constSize_ = 0;
}

bool Runtime::InConstantArea(const void* p) const {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  // The end is exclusive: with start 0x1000 and size 0x10, 0x100F is inside and 0x1010 is not.
  return constStart_ && b >= constStart_ && b < constStart_ + constSize_;
}

void Runtime::AddExitRoutine(ExitRoutineFn routine) {
  // A repeated routine keeps its first place: A, B, A runs as A, B.
  for (ExitRoutineFn r : exitRoutines_)
    if (r == routine) return;
  exitRoutines_.push_back(routine);
}

EventResult Runtime::InvokeHandler(int32_t handlerIndex, const EventArgs& args) {
  // With a count of 3, indexes 0 to 2 reach a handler; others give NoEventResult.
  if (!dispatchEnabled_ || !handlers_ || handlerIndex < 0 ||
      static_cast<uint32_t>(handlerIndex) >= handlerCount_)
    return NoEventResult;
  return handlers_[handlerIndex].Invoke(args);
}

const WindowDefinition* Runtime::FindDefinition(WindowId id) const {
  // The result points into definitions_ and is stale once that list is replaced or cleared.
  for (const WindowDefinition& d : definitions_)
    if (d.windowId == id) return &d;
  return nullptr;
}

WindowUnit* Runtime::FindLoadedWindow(WindowId id) const {
  auto it = loaded_.find(id);
  return it == loaded_.end() ? nullptr : it->second.get();
}

void Runtime::AddLoadedWindow(WindowId id, std::unique_ptr<WindowUnit> window) {
  loaded_[id] = std::move(window);
}

void Runtime::WindowGone(WindowId id) {
  auto it = loaded_.find(id);
  if (it == loaded_.end()) return;
  // The entry leaves the map before the window is deleted, so a nested call for the same id finds
  // nothing and returns.
  std::unique_ptr<WindowUnit> gone = std::move(it->second);
  loaded_.erase(it);
  gone.reset();
  // Before the loop has started no quit is posted; RunMessageLoop checks for an empty map itself.
  if (loaded_.empty() && loopStarted_) PostQuitMessage(0);
}

}  // namespace qv

using namespace qv;

void InitializeRuntime() {
  Runtime::Get().Initialize(ProgramHeaderRecord);
}

void RegisterExitRoutine(ExitRoutineFn routine) {
  if (routine) Runtime::Get().AddExitRoutine(routine);
}

void LoadWindow(WindowId id) {
  if (!qv::TryLoadWindow(id)) FatalError(kMsgStartWindowFailed, 0, id, 0);
}

namespace qv {
bool TryLoadWindow(WindowId id) {
  Runtime& rt = Runtime::Get();
  const WindowDefinition* def = rt.FindDefinition(id);
  if (!def || def->window().typeCode != UnitTypeWindow) return false;
  if (rt.FindLoadedWindow(id)) return true;  // a window is loaded once
  auto window = std::make_unique<WindowUnit>(*def);
  WindowUnit* w = window.get();
  // Entered before Load, so that code running during the load can already find the window by its
  // id.
  rt.AddLoadedWindow(id, std::move(window));
  bool loaded = w->Load();
  // The window may already be gone again (destroyed by its own EventCreated, say).
  if (rt.FindLoadedWindow(id) != w) return true;
  if (!loaded) {
    if (w->hwnd()) DestroyWindow(w->hwnd());
    // Does nothing if DestroyWindow has already removed the entry.
    rt.WindowGone(id);
    return false;
  }
  return true;
}

void Runtime::ReplaceDefinitionsForTest(std::vector<WindowDefinition> definitions) {
  definitions_ = std::move(definitions);
}
}  // namespace qv

void RunMessageLoop() {
  Runtime& rt = Runtime::Get();
  rt.MarkLoopStarted();
  if (rt.loadedWindowCount() == 0) return;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchThreadMessage(msg);
  // GetMessageW also ends the loop with -1 on an error, and only WM_QUIT carries a quit code.
  if (msg.message == WM_QUIT) rt.SetQuitCode(static_cast<int32_t>(msg.wParam));
}

namespace qv {
void DispatchThreadMessage(const MSG& msg) {
  Unit* target = Unit::FromWindow(msg.hwnd);
  // A key message the window has handled goes no further: it is neither translated nor dispatched.
  if (target && target->window() && target->window()->PreTranslateKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}
}  // namespace qv
