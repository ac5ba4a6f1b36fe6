// A fixture for tests of the program's main window: loaded for each test through the program's
// whole start-up path (or the definition the test program initialised the runtime with), and
// destroyed after it.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include "gui_test.h"
#include "screen_areas.h"
#include "screen_capture.h"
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

// For tests that look at the screen: the pointer out of the way, so that no control is drawn
// hot, and the first paints on the screen before the test begins.
class ShownMainWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    ParkMouse();
    MainWindowTest::SetUp();
    LetPaintsReachScreen(window_);
  }
  // What the screen shows there once the pending paints have reached it.
  Capture Shown(const RECT& screenRect) {
    LetPaintsReachScreen(window_);
    return CaptureScreen(screenRect);
  }
  // What it shows of a unit's visible part.
  Capture Shown(HWND unit) { return Shown(VisibleScreenRect(unit)); }
};

}  // namespace qvtest
