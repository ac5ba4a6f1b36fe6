// The window's placement and style, computed from its settings without any window.
#include <gtest/gtest.h>
#include <windows.h>

#include "window_settings.h"

namespace {

TEST(CenteredPosition, CentresOnTheWholeScreenTruncatingTowardZero) {
  struct Case {
    int32_t screenWidth, screenHeight, x, y;
  };
  const Case cases[] = {
      {1024, 768, 322, 286},  {1366, 768, 493, 286},
      {1920, 1080, 770, 442}, {379, 768, 0, 286},  // -1 halved toward zero
      {300, 150, -40, -22},                        // smaller than the window in both directions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
    const qv::Point p = qv::CenteredPosition(c.screenWidth, c.screenHeight, 380, 195);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST(ComputeWindowStyle, FollowsTheBorderStyleAndTheBoxes) {
  constexpr uint32_t base = WS_CLIPCHILDREN, framed = base | WS_DLGFRAME | WS_CAPTION | WS_SYSMENU;
  struct Case {
    int32_t borderStyle;
    uint32_t style, exStyle;
  };
  // Every other setting at its default: minimise box, control box, centred, no caption text.
  const Case cases[] = {
      {0, base | WS_MINIMIZEBOX, 0},
      {1, framed | WS_THICKFRAME | WS_MINIMIZEBOX, 0},
      {2, framed | WS_MINIMIZEBOX, 0},
      {3, framed | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {4, framed | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {5, framed | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_CLIENTEDGE},
      {6, framed | WS_MINIMIZEBOX, WS_EX_CLIENTEDGE},
      {7, base | WS_MINIMIZEBOX, 0},  // not a frame the kind knows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.borderStyle);
    qv::WindowSettings s;
    s.borderStyle = c.borderStyle;
    const qv::WindowStyle ws = qv::ComputeWindowStyle(s);
    EXPECT_EQ(ws.style, c.style);
    EXPECT_EQ(ws.exStyle, c.exStyle);
  }
}

TEST(ComputeWindowStyle, CaptionBoxesAndStartPosition) {
  struct Case {
    const char* what;
    void (*change)(qv::WindowSettings&);
    uint32_t style;
  };
  constexpr uint32_t dialog = WS_CLIPCHILDREN | WS_DLGFRAME;
  const Case cases[] = {
      {"main window", [](qv::WindowSettings& s) { s.caption = "Quorvel Version 1.0 beta"; },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX},
      {"no control box, no caption",
       [](qv::WindowSettings& s) {
         s.controlBox = 0;
         s.minimizeBox = 0;
       },
       dialog},
      {"no control box, a caption",
       [](qv::WindowSettings& s) {
         s.controlBox = 0;
         s.minimizeBox = 0;
         s.caption = "x";
       },
       dialog | WS_CAPTION},
      {"maximise box",
       [](qv::WindowSettings& s) {
         s.maximizeBox = 1;
         s.minimizeBox = 0;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX},
      {"starts minimised",
       [](qv::WindowSettings& s) {
         s.positionMode = 2;
         s.minimizeBox = 0;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MINIMIZE},
      {"maximised needs a thick frame",
       [](qv::WindowSettings& s) {
         s.positionMode = 3;
         s.minimizeBox = 0;
       },
       dialog | WS_CAPTION | WS_SYSMENU},
      {"starts maximised",
       [](qv::WindowSettings& s) {
         s.positionMode = 3;
         s.minimizeBox = 0;
         s.borderStyle = 1;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::WindowSettings s;
    c.change(s);
    EXPECT_EQ(qv::ComputeWindowStyle(s).style, c.style);
  }
}

}  // namespace
