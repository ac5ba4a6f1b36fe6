// The `window` kind on the windows of unit_windows.qvw, as Win32 really made them: frames without
// a caption bar, a window class named by the definition, and every setting as a property by its
// number.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_test.h"
#include "pixels.h"
#include "runtime.h"
#include "tests/window/unit_window_handlers.h"
#include "window_unit.h"

extern const unsigned char UnitWindowsTemplateData[];
extern const uint32_t UnitWindowsTemplateSize;
extern const Handler UnitWindowsHandlers[];

namespace {

constexpr WindowId kNoCaption = 0x52010400, kOwnClass = 0x52010411, kOwnClassAgain = 0x52010412,
                   kSettings = 0x52010421;
constexpr UnitId kOwnClassEdit = 0x16010411, kOwnClassAgainEdit = 0x16010412;
constexpr COLORREF kFill = RGB(0xFF, 0x00, 0xFF);  // the BackgroundColor of most of these windows

std::vector<std::string> g_log;

}  // namespace

void LogCreated() {
  g_log.push_back("created");
}
void LogActivated() {
  g_log.push_back("activated");
}
EventResult LogClosing(const EventArgs&) {
  g_log.push_back("closing");
  return NoEventResult;
}
void LogDestroyed() {
  g_log.push_back("destroyed");
}
void LogKeyDown(int32_t key, int32_t) {
  g_log.push_back("key-down " + std::to_string(key));
}

namespace {

class UnitWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static ProgramHeader header = ProgramHeaderRecord;
    header.handlerBase = UnitWindowsHandlers;
    header.templateStart = UnitWindowsTemplateData;
    header.templateSize = UnitWindowsTemplateSize;
    if (!qv::Runtime::Get().initialized()) qv::Runtime::Get().Initialize(header);
  }

  void TearDown() override {
    for (WindowId id : loaded_)
      if (qv::WindowUnit* w = qv::Runtime::Get().FindLoadedWindow(id)) DestroyWindow(w->hwnd());
    qvtest::PumpPending();
    g_log.clear();
  }

  // Without the fatal report, so that a window that cannot be made fails the test rather than
  // ending the program with a message box.
  HWND Load(WindowId id) {
    loaded_.push_back(id);
    if (!qv::TryLoadWindow(id)) return nullptr;
    qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(id);
    HWND h = window ? window->hwnd() : nullptr;
    if (h) {
      SetForegroundWindow(h);
      qvtest::Settle(h);
    }
    return h;
  }

  std::vector<WindowId> loaded_;
};

// SendInput of one key press and release, settled on this window.
void Press(HWND window, WORD vk) {
  INPUT in[2]{};
  for (int i = 0; i < 2; ++i) {
    in[i].type = INPUT_KEYBOARD;
    in[i].ki.wVk = vk;
    in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in[i].ki.dwFlags = i ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(2, in, sizeof(INPUT));
  qvtest::Settle(window);
}

class NoCaptionBar : public UnitWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoCaptionBar, AFrameWithoutControlBoxOrCaptionGetsNoCaptionBarFromWindows) {
  const int border = GetParam();
  HWND h = Load(kNoCaption + border);
  ASSERT_TRUE(h);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const DWORD ex = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE));
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_DLGFRAME));
  EXPECT_EQ(style & (WS_POPUP | WS_SYSMENU | WS_CHILD), static_cast<DWORD>(WS_POPUP));
  EXPECT_EQ((style & WS_THICKFRAME) != 0, border % 2 == 1);
  EXPECT_EQ((ex & WS_EX_TOOLWINDOW) != 0, border == 3 || border == 4);
  EXPECT_EQ((ex & WS_EX_CLIENTEDGE) != 0, border == 5 || border == 6);

  RECT r, client;
  GetWindowRect(h, &r);
  GetClientRect(h, &client);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240);
  // The frame is as thick at the top as at the sides: no caption bar above the client area.
  const int frameX = 320 - client.right, frameY = 240 - client.bottom;
  EXPECT_GT(frameX, 0);
  EXPECT_EQ(frameY, frameX);
  RECT outer{0, 0, client.right, client.bottom};
  AdjustWindowRectEx(&outer, style, FALSE, ex);
  EXPECT_EQ(outer.right - outer.left, 320);
  EXPECT_EQ(outer.bottom - outer.top, 240);
  POINT topInside{0, 0};
  ClientToScreen(h, &topInside);
  EXPECT_EQ(topInside.y - r.top, frameY / 2);
  EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(r.left + 160, topInside.y + 1)), HTCLIENT);
}

INSTANTIATE_TEST_SUITE_P(BorderStyles, NoCaptionBar, ::testing::Range(1, 7));

WNDCLASSEXW ClassInfo(const wchar_t* name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExW(qv::Runtime::Get().instance(), name, &info)) << name;
  return info;
}

TEST_F(UnitWindowTest, AClassNamedByTheDefinitionIsMadeLikeTheDefaultAndTheWindowBehavesAsInIt) {
  WNDCLASSEXW none{};
  none.cbSize = sizeof none;
  ASSERT_FALSE(GetClassInfoExW(qv::Runtime::Get().instance(), L"QuorvelProbeClass", &none));
  HWND h = Load(kOwnClass);
  ASSERT_TRUE(h);
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  EXPECT_STREQ(name, L"QuorvelProbeClass");
  const WNDCLASSEXW own = ClassInfo(L"QuorvelProbeClass"), def = ClassInfo(qv::kDefaultWindowClass);
  EXPECT_EQ(own.style, def.style);
  EXPECT_EQ(own.lpfnWndProc, def.lpfnWndProc);
  EXPECT_EQ(own.hCursor, def.hCursor);
  EXPECT_EQ(own.hbrBackground, def.hbrBackground);
  EXPECT_EQ(own.hIcon, nullptr);
  EXPECT_EQ(own.cbWndExtra, def.cbWndExtra);

  // Events, painting, keys and closing, as in the default class.
  EXPECT_EQ(g_log.front(), "created");
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "activated"), g_log.end());
  const qvtest::ClientPixels c = qvtest::CaptureClient(h);
  for (POINT at : {POINT{200, 100}, POINT{5, 150}, POINT{c.width - 1, c.height - 1}})
    EXPECT_EQ(c.at(at.x, at.y), kFill) << at.x << "," << at.y;
  HWND edit = qv::Runtime::Get().FindLoadedWindow(kOwnClass)->FindUnit(kOwnClassEdit)->hwnd();
  ASSERT_EQ(GetFocus(), edit);
  g_log.clear();
  Press(h, VK_TAB);  // taken by the window
  Press(h, 'A');
  EXPECT_EQ(g_log, (std::vector<std::string>{"key-down 65"}));

  // A second window of the same name finds the class there and is made in it too.
  HWND again = Load(kOwnClassAgain);
  ASSERT_TRUE(again);
  GetClassNameW(again, name, 64);
  EXPECT_STREQ(name, L"QuorvelProbeClass");
  ASSERT_EQ(
      GetFocus(),
      qv::Runtime::Get().FindLoadedWindow(kOwnClassAgain)->FindUnit(kOwnClassAgainEdit)->hwnd());
  for (HWND window : {again, h}) {
    SetForegroundWindow(window);
    qvtest::Settle(window);
    g_log.clear();
    Press(window, VK_ESCAPE);
    // The other window may be activated on the way.
    g_log.erase(std::remove(g_log.begin(), g_log.end(), "activated"), g_log.end());
    EXPECT_EQ(g_log, (std::vector<std::string>{"closing", "destroyed"}));
    EXPECT_FALSE(IsWindow(window));
  }
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kOwnClass), nullptr);
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kOwnClassAgain), nullptr);
}

}  // namespace
