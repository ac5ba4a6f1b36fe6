// The `window` kind on the windows of unit_windows.qvw, as Win32 really made them: frames without
// a caption bar, a window class named by the definition, and every setting as a property by its
// number.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definition_window_test.h"
#include "gui_test.h"
#include "picture.h"
#include "pixels.h"
#include "runtime.h"
#include "tests/window/unit_window_handlers.h"
#include "unit.h"
#include "window_unit.h"

// Loads windows from a compiled definition and checks them through Win32 itself: style bits,
// window classes, pixels, focus and handles. Handlers bound by the definition append lines to the
// shared g_log, and tests compare that log to prove which events ran and in what order. Settings
// are written and read through the numbered property calls, which pack a value, or a pointer and a
// byte count, into 64 bits. The fixture starts the runtime once per suite and empties the log
// after each test, while tests clear it themselves once loading has logged its own events.
extern const unsigned char UnitWindowsTemplateData[];
extern const uint32_t UnitWindowsTemplateSize;
extern const Handler UnitWindowsHandlers[];

namespace {

// kNoCaption is a base: the border style is added to it, so style 3 loads window 0x52010403. The
// ids must match those in the definition data.
constexpr WindowId kNoCaption = 0x52010400, kOwnClass = 0x52010411, kOwnClassAgain = 0x52010412,
                   kSystemClass = 0x52010413, kSettings = 0x52010421, kDestroyedByUnit = 0x52010431;
constexpr UnitId kOwnClassEdit = 0x16010411, kOwnClassAgainEdit = 0x16010412,
                 kDestroyingEdit = 0x16010431;
constexpr COLORREF kFill = RGB(0xFF, 0x00, 0xFF);  // the BackgroundColor of most of these windows

// Tests that compare the whole log clear it after loading, since creation and activation leave
// lines too.
std::vector<std::string> g_log;

}  // namespace

void LogCreated() {
  g_log.push_back("created");
}
void LogActivated() {
  g_log.push_back("activated");
}
// Leaves the decision to the window, so closing goes ahead and "destroyed" follows "closing" in
// the log.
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
// Runs as an edit's handler and destroys the window that the edit stands in, while the code that
// raised the event is still on the stack.
void DestroyOwnWindow() {
  qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(kDestroyedByUnit);
  // A second raise after the window has gone would add this line and so fail the exact comparison
  // of the log.
  if (!window || !window->hwnd()) {
    g_log.push_back("raised after the window went");
    return;
  }
  g_log.push_back("destroying");
  // DestroyWindow returns only after the window has handled its destruction, so "destroyed" is
  // logged between "destroying" and the line below.
  DestroyWindow(window->hwnd());
  // The window object, and with it the unit whose handler this is, outlive the handler.
  const bool held = qv::Runtime::Get().FindLoadedWindow(kDestroyedByUnit) == window;
  g_log.push_back(held ? "still held" : "deleted under the handler");
}

namespace {

// The suites derived from this class each run SetUpTestSuite for themselves, so all of them use
// the same definition and handler table.
class UnitWindowTest : public qvtest::DefinitionWindowTest {
 protected:
  static void SetUpTestSuite() {
    StartFrom(UnitWindowsHandlers, UnitWindowsTemplateData, UnitWindowsTemplateSize);
  }
  void TearDown() override {
    DefinitionWindowTest::TearDown();
    // Cleared after the base teardown, so that lines logged by handlers during it do not reach the
    // next test.
    g_log.clear();
  }
};

using qvtest::PressKeyIn;

// The parameter is the border style, which also picks the window to load.
class NoCaptionBar : public UnitWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoCaptionBar, AFrameWithoutControlBoxOrCaptionGetsNoCaptionBarFromWindows) {
  const int border = GetParam();
  HWND h = Load(kNoCaption + border);
  ASSERT_TRUE(h);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const DWORD ex = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE));
  // WS_CAPTION is two bits, and only WS_DLGFRAME may remain: with WS_BORDER beside it Windows
  // would draw a caption bar.
  EXPECT_EQ(style & WS_CAPTION, static_cast<DWORD>(WS_DLGFRAME));
  // WS_POPUP matters because Windows gives a caption to a top-level window created without it,
  // whatever style was asked for.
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
  // Works the other way round: the client size grown by the frame that Windows computes for these
  // styles must come back to 320x240.
  RECT outer{0, 0, client.right, client.bottom};
  AdjustWindowRectEx(&outer, style, FALSE, ex);
  EXPECT_EQ(outer.right - outer.left, 320);
  EXPECT_EQ(outer.bottom - outer.top, 240);
  POINT topInside{0, 0};
  ClientToScreen(h, &topInside);
  // frameY counts the top and bottom edges together, so half of it is the top edge alone.
  EXPECT_EQ(topInside.y - r.top, frameY / 2);
  // One pixel below the top edge, halfway across, must already be client area; a caption bar there
  // would answer HTCAPTION.
  EXPECT_EQ(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(r.left + 160, topInside.y + 1)), HTCLIENT);
}

// Range leaves out its end, so this runs styles 1 to 6; style 0, which has no frame, is not among
// them.
INSTANTIATE_TEST_SUITE_P(BorderStyles, NoCaptionBar, ::testing::Range(1, 7));

// A failed lookup is reported but does not stop the test; the caller then gets a zeroed structure
// whose fields fail the comparisons.
WNDCLASSEXW ClassInfo(const wchar_t* name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExW(qv::Runtime::Get().instance(), name, &info)) << name;
  return info;
}

TEST_F(UnitWindowTest, AClassNamedByTheDefinitionIsMadeLikeTheDefaultAndTheWindowBehavesAsInIt) {
  WNDCLASSEXW none{};
  none.cbSize = sizeof none;
  // Proves that loading the window registers the class. It holds only if no earlier test in the
  // same process has left that class registered.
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
  // Searched for anywhere in the log, because only the place of "created" is fixed.
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), "activated"), g_log.end());
  const qvtest::ClientPixels c = qvtest::CaptureClient(h);
  for (POINT at : {POINT{200, 100}, POINT{5, 150}, POINT{c.width - 1, c.height - 1}})
    EXPECT_EQ(c.at(at.x, at.y), kFill) << at.x << "," << at.y;
  HWND edit = qv::Runtime::Get().FindLoadedWindow(kOwnClass)->FindUnit(kOwnClassEdit)->hwnd();
  ASSERT_EQ(GetFocus(), edit);
  g_log.clear();
  // Tab must leave no line, so the log holds just the 'A' key, whose virtual key code is 65.
  PressKeyIn(h, VK_TAB);  // taken by the window
  PressKeyIn(h, 'A');
  EXPECT_EQ(g_log, (std::vector<std::string>{"key-down 65"}));

  // A second window of the same name finds the class there and is made in it too.
  HWND again = Load(kOwnClassAgain);
  ASSERT_TRUE(again);
  GetClassNameW(again, name, 64);
  EXPECT_STREQ(name, L"QuorvelProbeClass");
  ASSERT_EQ(
      GetFocus(),
      qv::Runtime::Get().FindLoadedWindow(kOwnClassAgain)->FindUnit(kOwnClassAgainEdit)->hwnd());
  // The newer window goes first, which shows that closing one window leaves the other of the same
  // class working.
  for (HWND window : {again, h}) {
    SetForegroundWindow(window);
    qvtest::Settle(window);
    g_log.clear();
    PressKeyIn(window, VK_ESCAPE);
    // The other window may be activated on the way.
    g_log.erase(std::remove(g_log.begin(), g_log.end(), "activated"), g_log.end());
    EXPECT_EQ(g_log, (std::vector<std::string>{"closing", "destroyed"}));
    EXPECT_FALSE(IsWindow(window));
  }
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kOwnClass), nullptr);
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kOwnClassAgain), nullptr);
}

// --- The settings as properties by number -------------------------------------------------

uint64_t Read(int32_t property) {
  // Unit id 0 addresses the window itself rather than a unit in it.
  return GetUnitProperty(kSettings, 0, property, WholeValue);
}
// The setter takes the value as two halves: the low one is a number or a pointer, the high one the
// byte count of a block.
void Write(int32_t property, uint64_t value) {
  SetUnitProperty(kSettings, 0, property, WholeValue, static_cast<uint32_t>(value),
                  static_cast<uint32_t>(value >> 32));
}

// A text or a byte block read by number, copied and released.
std::string ReadText(int32_t property) {
  Text t = PayloadToText(static_cast<uint32_t>(Read(property)));
  std::string s = t ? t : "";
  // Each text read is a fresh allocation that belongs to the caller; without this release the
  // memory counts in the settings test would not balance.
  FreeMemory(t);
  return s;
}
// The low half of the value is the address and the high half the count. An empty block must come
// as a null pointer with count 0, never as one without the other.
std::vector<uint8_t> ReadBlock(int32_t property) {
  const uint64_t value = Read(property);
  const auto* bytes = reinterpret_cast<const uint8_t*>(PayloadToText(static_cast<uint32_t>(value)));
  const uint32_t count = static_cast<uint32_t>(value >> 32);
  EXPECT_EQ(bytes == nullptr, count == 0) << property;
  std::vector<uint8_t> out;
  if (bytes) out.assign(bytes, bytes + count);
  FreeMemory(const_cast<uint8_t*>(bytes));
  return out;
}
// Packs the count above the address, so five bytes give 5 in the high half. The value only borrows
// the vector's memory, so the vector must live until the write is done.
uint64_t BlockValue(const std::vector<uint8_t>& bytes) {
  return (static_cast<uint64_t>(bytes.size()) << 32) |
         TextToPayload(reinterpret_cast<const char*>(bytes.data()));
}

struct NumberCase {
  const char* name;
  int32_t property;
  int32_t stored;   // as the definition holds it
  int32_t written;  // a new value, read back as `readBack`
  int32_t readBack;
};
// Written values are applied one after another to the same window, so each change stays in force
// for the rows below it. The values 5 for Movable and 2 for EscCloses check that odd numbers are
// reduced to their meaning.
const NumberCase kNumbers[] = {
    {"BorderStyle", 9, 1, 4, 4},      {"BackgroundColor", 10, 0x00336699, 0x00112233, 0x00112233},
    {"PictureMode", 12, 0, 3, 3},     {"MusicPlayMode", 14, 2, 1, 1},
    {"ControlBox", 15, 1, 0, 0},      {"MaximizeBox", 16, 1, 0, 0},
    {"MinimizeBox", 17, 0, 1, 1},     {"PositionMode", 18, 0, 2, 2},
    {"Movable", 19, 0, 5, 1},                                      // only 0 keeps it in place
    {"EnterMovesFocus", 21, 1, 0, 0}, {"EscCloses", 22, 0, 2, 0},  // only 1 closes
    {"F1Help", 23, 1, 0, 0},          {"HelpContext", 25, 42, -7, -7},
    {"ShowInTaskbar", 26, 1, 0, 0},  // on the taskbar, so that topmost can be taken away
    {"DragAnywhere", 27, 1, 0, 0},    {"WindowShape", 28, 2, 3, 3},
    {"AlwaysOnTop", 29, 1, 0, 0},     {"KeepCaptionActive", 30, 1, 0, 0},
};

TEST_F(UnitWindowTest, EverySettingReadsAndWritesByItsNumberAndReadsReleaseWhatTheyGive) {
  HWND h = Load(kSettings);
  ASSERT_TRUE(h);
  // Taken after loading, so that only the reads and writes below are counted.
  const qv::MemoryStats before = qv::GetMemoryStats();
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(c.name);
    // The comparison covers all 64 bits, so the high half must be zero: a help context of -7 reads
    // as 0xFFFFFFF9, not sign-extended.
    EXPECT_EQ(Read(c.property), static_cast<uint32_t>(c.stored));
    Write(c.property, static_cast<uint32_t>(c.written));
    EXPECT_EQ(Read(c.property), static_cast<uint32_t>(c.readBack));
  }
  struct TextCase {
    int32_t property;
    const char* stored;
  };
  for (const TextCase& c :
       {TextCase{8, "Settings"}, TextCase{24, "none.hlp"}, TextCase{31, "QuorvelSettingsClass"}}) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(ReadText(c.property), c.stored);
    char written[] = "\xC4\xEA\xC1\xE4 2";  // 年龄 2: code page 936
    Write(c.property, TextToPayload(written));
    written[0] = 'x';  // the window keeps its own copy
    EXPECT_EQ(ReadText(c.property), "\xC4\xEA\xC1\xE4 2");
    Write(c.property, 0);  // no text: empty
    EXPECT_EQ(Read(c.property), 0u);
  }
  struct BlockCase {
    int32_t property;
    std::vector<uint8_t> stored;
  };
  const BlockCase blocks[] = {
      {11, qvtest::ReadFileBytes(ASSETS_DIR L"/button.jpg")},
      {20, qvtest::ReadFileBytes(ASSETS_DIR L"/quorvel.ico")},
      {13, {'M', 'T', 'h', 'd'}},
  };
  for (const BlockCase& c : blocks) {
    SCOPED_TRACE(c.property);
    // Stops the test if an asset came back empty, since an empty block would otherwise compare
    // equal to a missing one.
    ASSERT_GT(c.stored.size(), 3u);
    EXPECT_EQ(ReadBlock(c.property), c.stored);
    // Zero bytes at the start and in the middle show that the count, not a terminator, sets the
    // length.
    std::vector<uint8_t> written{0x00, 0x01, 0xFF, 0x00, 0x7F};
    Write(c.property, BlockValue(written));
    written[0] = 0x55;
    EXPECT_EQ(ReadBlock(c.property), (std::vector<uint8_t>{0x00, 0x01, 0xFF, 0x00, 0x7F}));
    Write(c.property, BlockValue(c.stored));
    EXPECT_EQ(ReadBlock(c.property), c.stored);
    Write(c.property, 0);
    EXPECT_EQ(Read(c.property), 0u);
  }
  // Numbers that name no setting of the window read as 0 and take nothing.
  for (int32_t property : {0, 7, 32, -1}) {
    Write(property, 1);
    EXPECT_EQ(Read(property), 0u) << property;
  }
  const qv::MemoryStats after = qv::GetMemoryStats();
  // The texts and blocks have all been emptied by now, so live memory must be back where it was,
  // while the grown allocation count proves that the reads did allocate.
  EXPECT_EQ(after.liveBlocks, before.liveBlocks);
  EXPECT_EQ(after.liveBytes, before.liveBytes);
  EXPECT_GT(after.allocations, before.allocations);
}

TEST_F(UnitWindowTest, WrittenSettingsShowOnTheRunningWindow) {
  HWND h = Load(kSettings);
  ASSERT_TRUE(h);
  qv::DecodedPicture button, background;
  ASSERT_TRUE(qv::DecodePicture(qvtest::ReadFileBytes(ASSETS_DIR L"/button.jpg"), &button));
  const std::vector<uint8_t> backgroundFile = qvtest::ReadFileBytes(ASSETS_DIR L"/background.jpg");
  ASSERT_TRUE(qv::DecodePicture(backgroundFile, &background));
  // Lets pending messages run, then forces the outstanding paint at once, so the capture shows the
  // effect of the write just made.
  auto shown = [h] {
    qvtest::Settle(h);
    UpdateWindow(h);
    return qvtest::CaptureClient(h);
  };
  // As loaded: the button picture once at the corner over the colour.
  qvtest::ClientPixels c = shown();
  EXPECT_EQ(c.at(30, 12), qvtest::PicturePixel(button, 30, 12));
  // The definition stores 0x00336699, and a COLORREF keeps red in the lowest byte, hence red 0x99,
  // green 0x66, blue 0x33.
  EXPECT_EQ(c.at(150, 100), RGB(0x99, 0x66, 0x33));

  Write(12, 1);  // tiled
  c = shown();
  // Tiles repeat every 65 pixels: x = 95 is column 30 of the second tile, and (150, 100) falls on
  // (20, 35) of its tile.
  EXPECT_EQ(c.at(65 + 30, 12), qvtest::PicturePixel(button, 30, 12));
  EXPECT_EQ(c.at(150, 100), qvtest::PicturePixel(button, 150 % 65, 100 % 65));

  Write(11, 0);  // no picture: the colour everywhere, and then a new colour
  c = shown();
  EXPECT_EQ(c.at(30, 12), RGB(0x99, 0x66, 0x33));
  Write(10, RGB(0x10, 0xC0, 0x20));
  c = shown();
  EXPECT_EQ(c.at(30, 12), RGB(0x10, 0xC0, 0x20));
  EXPECT_EQ(c.at(150, 100), RGB(0x10, 0xC0, 0x20));

  // Back to the mode that draws the picture once, so client and picture coordinates agree in the
  // checks below.
  Write(12, 0);
  Write(11, BlockValue(backgroundFile));  // a picture larger than the client area, once
  c = shown();
  for (POINT at : {POINT{30, 12}, POINT{150, 100}, POINT{c.width - 30, c.height - 20}})
    EXPECT_EQ(c.at(at.x, at.y), qvtest::PicturePixel(background, at.x, at.y))
        << at.x << "," << at.y;

  Write(8, TextToPayload("Written caption"));
  wchar_t caption[64] = {};
  GetWindowTextW(h, caption, 64);
  EXPECT_STREQ(caption, L"Written caption");

  // The icon: a file that is no icon gives the program's icon, at 32 and at 16 pixels; the file
  // gives its own image at its own size to both.
  const auto icon = [h](WPARAM which) {
    return qvtest::IconSize(reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, which, 0)));
  };
  EXPECT_EQ(icon(ICON_SMALL).cx, 32);
  // The background picture serves as a file that is no icon.
  Write(20, BlockValue(backgroundFile));
  EXPECT_EQ(icon(ICON_BIG).cx, 32);
  EXPECT_EQ(icon(ICON_SMALL).cx, 16);
  const std::vector<uint8_t> iconFile = qvtest::ReadFileBytes(ASSETS_DIR L"/quorvel.ico");
  Write(20, BlockValue(iconFile));
  EXPECT_EQ(icon(ICON_SMALL).cx, 32);

  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  Write(29, 0);
  EXPECT_FALSE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  Write(29, 1);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);

  // A key's setting acts from the next key on: Esc closes once EscCloses is 1.
  SetForegroundWindow(h);
  qvtest::Settle(h);
  PressKeyIn(h, VK_ESCAPE);
  // The definition stores EscCloses as 0, so the first Esc must leave the window standing;
  // otherwise the second press would prove nothing.
  ASSERT_TRUE(IsWindow(h));
  Write(22, 1);
  PressKeyIn(h, VK_ESCAPE);
  EXPECT_FALSE(IsWindow(h));
}

// --- A unit's handler destroys the window ---------------------------------------------------

struct DestroyCase {
  const char* name;
  // Raises the edit's handler; the window is destroyed before this call returns.
  void (*act)(HWND window);
};

// Found by the test framework when it prints the parameter, which would otherwise appear as raw
// bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
  *os << c.name;
}

class DestroyedByUnit : public UnitWindowTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyedByUnit, TheWindowAndTheUnitOutliveTheHandlerAndGoWhenItsCallerEnds) {
  HWND h = Load(kDestroyedByUnit);
  ASSERT_TRUE(h);
  HWND edit =
      qv::Runtime::Get().FindLoadedWindow(kDestroyedByUnit)->FindUnit(kDestroyingEdit)->hwnd();
  ASSERT_EQ(GetFocus(), edit);
  g_log.clear();
  GetParam().act(h);
  // The exact log shows that the handler ran once and that the window object was still registered
  // after its Win32 window had gone.
  EXPECT_EQ(g_log, (std::vector<std::string>{"destroying", "destroyed", "still held"}));
  EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(IsWindow(edit));
  // Once the call that raised the handler has returned, the runtime must have dropped the window
  // and its units.
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kDestroyedByUnit), nullptr);
  EXPECT_EQ(qv::Unit::FromWindow(edit), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, DestroyedByUnit,
    ::testing::Values(DestroyCase{"KeyPress", [](HWND h) { PressKeyIn(h, 'A'); }},
                      DestroyCase{"PropertyWrite",
                                  [](HWND) {
                                    // Here the handler runs inside a property write instead of a
                                    // key message, so the unit must survive until SetUnitProperty
                                    // is finished with it.
                                    char text[] = "12";
                                    SetUnitProperty(kDestroyedByUnit, kDestroyingEdit, TextProperty,
                                                    WholeValue, TextToPayload(text), 0);
                                  }}),
    [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

TEST_F(UnitWindowTest, AClassNamedByTheDefinitionThatIsASystemControlsMakesNoWindow) {
  EXPECT_EQ(Load(kSystemClass), nullptr);
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kSystemClass), nullptr);
  // Looks for the window by its caption as well, so that one created and then abandoned would be
  // noticed.
  EXPECT_EQ(FindWindowW(nullptr, L"System class"), nullptr);
}

TEST_F(UnitWindowTest, AWindowsOwnObjectsAreFoundByTheirHandlesAndNoOtherWindowIs) {
  HWND h = Load(kOwnClass);
  ASSERT_TRUE(h);
  qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(kOwnClass);
  qv::Unit* edit = window->FindUnit(kOwnClassEdit);
  EXPECT_EQ(qv::Unit::FromWindow(h), window);
  EXPECT_EQ(qv::Unit::FromWindow(edit->hwnd()), edit);
  // A window of another procedure is none of ours, whatever its GWLP_USERDATA holds.
  HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
  // Plants a genuine unit pointer in the foreign window, so a lookup that trusted the user data
  // alone would return the edit.
  SetWindowLongPtrW(other, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(edit));
  EXPECT_EQ(qv::Unit::FromWindow(other), nullptr);
  DestroyWindow(other);
  EXPECT_EQ(qv::Unit::FromWindow(nullptr), nullptr);
  DestroyWindow(h);
  // The handle is stale by now, and the lookup must answer null rather than the former object.
  EXPECT_EQ(qv::Unit::FromWindow(h), nullptr);
}

}  // namespace
