// A fixture for the windows of one test definition.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <vector>

#include "gui_test.h"
#include "own_definition.h"
#include "runtime.h"
#include "window_unit.h"

namespace qvtest {

// The runtime starts from the definition once per process; a test loads windows by id, each
// brought to the front, and whatever of them is still open goes at the end of the test.
class DefinitionWindowTest : public ::testing::Test {
 protected:
  static void StartFrom(const Handler* handlers, const void* data, uint32_t size) {
    InitializeWithDefinition(data, size, handlers);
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

}  // namespace qvtest
