// A fixture for the windows of one test definition, and key presses settled on such a window
// (the shared helpers settle on the main window, which these tests never load).
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "gui_test.h"
#include "runtime.h"
#include "window_unit.h"

namespace qvtest {

// The runtime starts from the definition once per process; a test loads windows by id, each
// brought to the front, and whatever of them is still open goes at the end of the test.
class DefinitionWindowTest : public ::testing::Test {
 protected:
  static void StartFrom(const Handler* handlers, const void* data, uint32_t size) {
    static ProgramHeader header = ProgramHeaderRecord;  // the runtime keeps using it
    header.handlerBase = handlers;
    header.templateStart = data;
    header.templateSize = size;
    if (!qv::Runtime::Get().initialized()) qv::Runtime::Get().Initialize(header);
  }

  void TearDown() override {
    for (WindowId id : loaded_)
      if (qv::WindowUnit* w = qv::Runtime::Get().FindLoadedWindow(id)) DestroyWindow(w->hwnd());
    PumpPending();
  }

  // Without the fatal report, so that a window that cannot be made fails the test rather than
  // ending the program with a message box. Null when it cannot be made or is gone already.
  HWND Load(WindowId id) {
    Loading(id);
    if (!qv::TryLoadWindow(id)) return nullptr;
    qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(id);
    HWND h = window ? window->hwnd() : nullptr;
    if (h) {
      SetForegroundWindow(h);
      Settle(h);
    }
    return h;
  }
  // For a test that loads the window itself: it still goes at the end.
  void Loading(WindowId id) { loaded_.push_back(id); }

 private:
  std::vector<WindowId> loaded_;
};

// One key press and release through SendInput, settled on this window.
inline void PressOn(HWND window, WORD vk) {
  INPUT in[2]{};
  for (int i = 0; i < 2; ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = vk;
    in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(2, in, sizeof(INPUT));
  Settle(window);
}

}  // namespace qvtest
