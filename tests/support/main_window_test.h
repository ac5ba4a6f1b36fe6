// A fixture for tests of the program's main window: loaded for each test through the program's
// whole start-up path (or the definition the test program initialised the runtime with), and
// destroyed after it.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include "gui_test.h"
#include "ui/window_ids.h"

namespace qvtest {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = LoadMainWindow();
    ASSERT_TRUE(window_);
  }
  void TearDown() override { DestroyMainWindow(); }

  static HWND Edit() { return UnitHandle(BirthYearEdit); }
  static HWND Button() { return UnitHandle(CalculateButton); }
  // Whether the window has been closed and destroyed.
  bool Gone() const { return MainWindowHandle() == nullptr && !IsWindow(window_); }

  HWND window_ = nullptr;
};

}  // namespace qvtest
