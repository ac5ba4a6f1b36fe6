// The `window` kind on windows made for these tests (test_windows.qvw): each picture mode,
// pictures that cannot be drawn, what a paint copies, the window events and their order, a
// window destroyed while it is being created, and the program's icon as the fallback.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "definition_window_test.h"
#include "event_recorder.h"
#include "gui_test.h"
#include "own_definition.h"
#include "picture.h"
#include "pixels.h"
#include "runtime.h"
#include "tests/window/window_test_handlers.h"
#include "window_unit.h"

// Declared outside the unnamed namespace, because the definitions stand in another source file.
extern const unsigned char WindowTestTemplateData[];
extern const uint32_t WindowTestTemplateSize;
extern const Handler WindowTestHandlers[];

namespace {

constexpr WindowId kPictureOnce = 0x52010101, kPictureTiled = 0x52010102,
                   kPictureCentred = 0x52010103, kPictureReduced = 0x52010104,
                   kPictureStretched = 0x52010105, kNotAPicture = 0x52010106,
                   kBrokenJpeg = 0x52010107, kEvents = 0x52010108,
                   kDestroyedWhileCreated = 0x52010109, kProgramIcon = 0x5201010A,
                   kEnterMovesFocus = 0x5201010B, kExtras = 0x5201010C, kFrameless = 0x5201010D;
constexpr COLORREF kFill = RGB(0xFF, 0x00, 0xFF);  // the test windows' BackgroundColor

}  // namespace

// The handlers stand between the two unnamed namespaces to keep external linkage. Each one only
// adds its event to a shared log, which the tests compare with the order they expect.
void OnCreated() {
  qvtest::RecordEvent(EventCreated);
}
EventResult OnCloseAsked(const EventArgs&) {
  return qvtest::RecordEvent(EventCloseAsked);
}
void OnDestroyed() {
  qvtest::RecordEvent(EventDestroyed);
}
void OnMoved() {
  qvtest::RecordEvent(EventMoved);
}
void OnResized() {
  qvtest::RecordEvent(EventResized);
}
void OnActivated() {
  qvtest::RecordEvent(EventActivated);
}
void OnDeactivated() {
  qvtest::RecordEvent(EventDeactivated);
}
void OnFirstActivated() {
  qvtest::RecordEvent(EventFirstActivated);
}
void OnShown() {
  qvtest::RecordEvent(EventShown);
}
void OnHidden() {
  qvtest::RecordEvent(EventHidden);
}
// The result comes from the recorder, so a test can refuse the closing through SetEventResult
// without a handler of its own.
EventResult OnClosing(const EventArgs&) {
  return qvtest::RecordEvent(EventClosing);
}
void OnGotFocus() {
  qvtest::RecordEvent(EventGotFocus);
}
void OnLostFocus() {
  qvtest::RecordEvent(EventLostFocus);
}
// Records before it destroys, so that the log shows the event. The lookup is not checked for null:
// the runtime must already list the window when it raises Created.
void OnCreatedDestroy() {
  qvtest::RecordEvent(EventCreated);
  DestroyWindow(qv::Runtime::Get().FindLoadedWindow(kDestroyedWhileCreated)->hwnd());
}
// The key state is dropped, so the tests compare key codes alone.
void OnEditKeyDown(int32_t key, int32_t) {
  qvtest::RecordEvent(EventKeyDown, {key});
}

namespace {

// ASSERT_TRUE would not compile in a function that returns a value, so a failed decode marks the
// test as failed and carries on.
qv::DecodedPicture Decode(const wchar_t* path) {
  qv::DecodedPicture picture;
  EXPECT_TRUE(qv::DecodePicture(qvtest::ReadFileBytes(path), &picture));
  return picture;
}

class TestWindow : public qvtest::DefinitionWindowTest {
 protected:
  // Called once for each test suite built on this class, the parameterised ones included, so one
  // process passes here several times with the same definition.
  static void SetUpTestSuite() {
    qvtest::InitializeWithDefinition(WindowTestTemplateData, WindowTestTemplateSize,
                                     WindowTestHandlers);
  }

  // The windows go first, because destroying them records events as well. Clearing afterwards
  // gives the next test an empty log and no leftover answer, such as a refused closing.
  void TearDown() override {
    DefinitionWindowTest::TearDown();
    qvtest::ClearRecordedEvents();
    qvtest::ClearEventResults();
  }
};

// Ties a window to the picture file it should show and to the function that knows what the mode
// makes of it.
struct ModeCase {
  const char* name;
  WindowId window;
  const wchar_t* picture;
  void (*check)(const qvtest::ClientPixels& client, const qv::DecodedPicture& picture);
};

// The picture is 65 x 65: (64, 64) is its last pixel, while x = 65 or y = 65 is the first place
// that must show the fill colour.
void CheckOnce(const qvtest::ClientPixels& c, const qv::DecodedPicture& p) {
  for (POINT at : {POINT{0, 0}, POINT{5, 40}, POINT{64, 64}, POINT{30, 12}})
    EXPECT_EQ(c.at(at.x, at.y), qvtest::PicturePixel(p, at.x, at.y)) << at.x << "," << at.y;
  for (POINT at : {POINT{65, 0}, POINT{0, 65}, POINT{200, 100}, POINT{c.width - 1, c.height - 1}})
    EXPECT_EQ(c.at(at.x, at.y), kFill) << at.x << "," << at.y;
}

// The remainder gives the matching picture pixel: with a 65-wide tile, x = 70 shows column 5.
// ASSERT leaves at the first mismatch instead of reporting every point.
void CheckTiled(const qvtest::ClientPixels& c, const qv::DecodedPicture& p) {
  for (int y = 0; y < c.height; y += 7)
    for (int x = 0; x < c.width; x += 7)
      ASSERT_EQ(c.at(x, y), qvtest::PicturePixel(p, x % p.width, y % p.height)) << x << "," << y;
  // The far corner usually lies in a tile that is cut off, and the grid may step over it.
  EXPECT_EQ(c.at(c.width - 1, c.height - 1),
            qvtest::PicturePixel(p, (c.width - 1) % p.width, (c.height - 1) % p.height));
}

void CheckCentred(const qvtest::ClientPixels& c, const qv::DecodedPicture& p) {
  // Whole division puts an odd spare pixel on the right or at the bottom: a client area 300 wide
  // leaves 235, so 117 to the left and 118 to the right.
  const int left = (c.width - p.width) / 2, top = (c.height - p.height) / 2;
  for (POINT at : {POINT{0, 0}, POINT{5, 40}, POINT{64, 64}, POINT{30, 12}})
    EXPECT_EQ(c.at(left + at.x, top + at.y), qvtest::PicturePixel(p, at.x, at.y));
  // Besides the two far corners of the client area, these points lie just outside the picture: one
  // pixel to its left, one above it, and one diagonally past its lower right corner.
  for (POINT at : {POINT{0, 0}, POINT{left - 1, top}, POINT{left, top - 1},
                   POINT{left + p.width, top + p.height}, POINT{c.width - 1, c.height - 1}})
    EXPECT_EQ(c.at(at.x, at.y), kFill) << at.x << "," << at.y;
}

void CheckReduced(const qvtest::ClientPixels& c, const qv::DecodedPicture& p) {
  // The client area is relatively taller than the picture: the width decides the ratio, and
  // bands of the background colour stay above and below.
  ASSERT_LT(static_cast<double>(c.width) / p.width, static_cast<double>(c.height) / p.height);
  // Cut to whole pixels: a 463 x 236 picture in a client area 300 wide gets a height of 152.9, so
  // 152; with a client height of 240 the top would be at 44.
  const int height = static_cast<int>(p.height * (static_cast<double>(c.width) / p.width));
  const int top = (c.height - height) / 2;
  for (int x = 0; x < c.width; x += 9) {
    EXPECT_EQ(c.at(x, top - 1), kFill) << x;
    // Scaling blends neighbouring pixels, so rows inside the picture only have to differ from the
    // fill colour. The outermost rows are left out, which allows for one pixel of rounding.
    EXPECT_NE(c.at(x, top + 1), kFill) << x;
    EXPECT_NE(c.at(x, top + height - 2), kFill) << x;
    EXPECT_EQ(c.at(x, top + height + 1), kFill) << x;
  }
  // The middle pixel is compared loosely, up to 48 a channel, since a scaled pixel is seldom equal
  // to its source.
  EXPECT_TRUE(qvtest::Near(c.at(c.width / 2, c.height / 2),
                           qvtest::PicturePixel(p, p.width / 2, p.height / 2), 48));
}

void CheckStretched(const qvtest::ClientPixels& c, const qv::DecodedPicture& p) {
  // A single pixel of the fill colour would mean that the picture does not reach everywhere.
  EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), kFill), 0);
  EXPECT_TRUE(qvtest::Near(c.at(c.width / 2, c.height / 2),
                           qvtest::PicturePixel(p, p.width / 2, p.height / 2), 24));
  // Taken one pixel in from the corner, and compared with the picture's own corner pixel.
  EXPECT_TRUE(qvtest::Near(c.at(1, 1), qvtest::PicturePixel(p, 0, 0), 24));
  EXPECT_TRUE(qvtest::Near(c.at(c.width - 2, c.height - 2),
                           qvtest::PicturePixel(p, p.width - 1, p.height - 1), 24));
}

class PictureModes : public TestWindow, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PictureModes, DrawTheBackgroundPictureAndFillTheRest) {
  const ModeCase& c = GetParam();
  // The expected pixels come from the same decoder that the windows use, so a failure here points
  // to the drawing and not to the decoding.
  const qv::DecodedPicture picture = Decode(c.picture);
  HWND h = Load(c.window);
  ASSERT_TRUE(h);
  // Load has brought the window to the front and settled it, which a copy from the screen depends
  // on.
  c.check(qvtest::CaptureClient(h), picture);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, PictureModes,
    ::testing::Values(
        ModeCase{"Once", kPictureOnce, ASSETS_DIR L"/button.jpg", CheckOnce},
        ModeCase{"Tiled", kPictureTiled, ASSETS_DIR L"/button.jpg", CheckTiled},
        ModeCase{"Centred", kPictureCentred, ASSETS_DIR L"/button.jpg", CheckCentred},
        ModeCase{"Reduced", kPictureReduced, ASSETS_DIR L"/background.jpg", CheckReduced},
        ModeCase{"Stretched", kPictureStretched, ASSETS_DIR L"/button.jpg", CheckStretched}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

class UndrawablePicture : public TestWindow, public ::testing::WithParamInterface<WindowId> {};

TEST_P(UndrawablePicture, LeavesTheWholeClientAreaInTheButtonFaceColour) {
  // A picture that cannot be drawn must not stop the window from loading.
  HWND h = Load(GetParam());
  ASSERT_TRUE(h);
  const qvtest::ClientPixels c = qvtest::CaptureClient(h);
  // Counting over all pixels leaves no room for a half-drawn picture or for the window's own fill
  // colour.
  EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), GetSysColor(COLOR_BTNFACE)),
            static_cast<long>(c.pixels.size()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, UndrawablePicture, ::testing::Values(kNotAPicture, kBrokenJpeg));

TEST_F(TestWindow, APaintDecodesNothingAgainAndCopiesOnlyTheTilesMeetingItsArea) {
  const long decodedBefore = qv::DecodedPictureCount();
  HWND h = Load(kPictureTiled);
  ASSERT_TRUE(h);
  EXPECT_EQ(qv::DecodedPictureCount() - decodedBefore, 1);  // at the first paint
  RECT client;
  GetClientRect(h, &client);
  // Rounds up to whole tiles of 65: a width of 300 gives 364 / 65 = 5 columns, the last one cut
  // off.
  const long tiles = ((client.right + 64) / 65) * ((client.bottom + 64) / 65);
  // Both counters run on for the whole process, so only differences from here on are compared.
  const long decoded = qv::DecodedPictureCount();
  const long copied = qv::BackgroundTilesCopied();
  for (int i = 0; i < 4; ++i) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(qv::BackgroundTilesCopied() - copied, 4 * tiles);

  struct Area {
    RECT rect;
    long tiles;
  };
  // Tile edges lie at multiples of 65. An area from 70 to 80 stays within the second tile, 60 to
  // 70 across x = 65 meets two, and crossing the edge in both directions meets four.
  for (const Area& a : {Area{{70, 70, 80, 80}, 1}, Area{{60, 70, 70, 80}, 2},
                        Area{{60, 60, 70, 70}, 4}, Area{{0, 0, 1, 1}, 1}}) {
    const long before = qv::BackgroundTilesCopied();
    RedrawWindow(h, &a.rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(qv::BackgroundTilesCopied() - before, a.tiles) << a.rect.left << "," << a.rect.top;
  }
  EXPECT_EQ(qv::DecodedPictureCount(), decoded);
  // The partial repaints must also have left every tile in its place.
  CheckTiled(qvtest::CaptureClient(h), Decode(ASSETS_DIR L"/button.jpg"));
}

using Events = std::vector<qvtest::RecordedEvent>;

// The whole log as text, added to failures so that a wrong order can be read from the message.
std::string Recorded() {
  return ::testing::PrintToString(qvtest::RecordedEvents());
}

TEST_F(TestWindow, LoadingRaisesCreatedThenMovedAndResizedOnceEachThenShowsTheWindow) {
  // Registered before the load, so that TearDown closes the window even when an assertion ends the
  // test early.
  Loading(kEvents);
  // Called directly and not through Load(), which would settle the window and bring it to the
  // front before the log is read.
  LoadWindow(kEvents);
  const Events log = qvtest::RecordedEvents();
  // Protects the range of three taken from the log next.
  ASSERT_GE(log.size(), 3u) << Recorded();
  EXPECT_EQ(Events(log.begin(), log.begin() + 3),
            (Events{{EventCreated}, {EventMoved}, {EventResized}}))
      << Recorded();
  EXPECT_EQ(qvtest::CountRecorded(EventMoved), 1) << Recorded();
  EXPECT_EQ(qvtest::CountRecorded(EventResized), 1) << Recorded();
  EXPECT_TRUE(
      qvtest::RecordedInOrder({EventResized, EventShown, EventFirstActivated, EventActivated}))
      << Recorded();
  EXPECT_EQ(qvtest::CountRecorded(EventFirstActivated), 1);
  HWND h = qv::Runtime::Get().FindLoadedWindow(kEvents)->hwnd();
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(TestWindow, MovingMinimisingAndClosingRaiseTheirEvents) {
  HWND h = Load(kEvents);
  ASSERT_TRUE(h);
  // Each step starts with an empty log, so the events of the load do not count.
  qvtest::ClearRecordedEvents();
  // Size and stacking order are kept, so the only event allowed is the move; the list is compared
  // as a whole.
  SetWindowPos(h, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  qvtest::Settle(h);
  EXPECT_EQ(qvtest::RecordedEvents(), Events{{EventMoved}});

  qvtest::ClearRecordedEvents();
  SendMessageW(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  qvtest::Settle(h);
  EXPECT_EQ(qvtest::CountRecorded(EventResized), 1) << Recorded();
  qvtest::ClearRecordedEvents();
  SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  qvtest::Settle(h);
  EXPECT_EQ(qvtest::CountRecorded(EventResized), 1) << Recorded();
  // Coming back from the taskbar activates the window again, but the first activation happens once
  // in its life.
  EXPECT_EQ(qvtest::CountRecorded(EventFirstActivated), 0) << Recorded();

  // With 0 as the answer to Closing the window must stay, and CloseAsked must not be raised, as
  // the one-entry log shows.
  qvtest::SetEventResult(EventClosing, MakeEventResult(0));
  qvtest::ClearRecordedEvents();
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_EQ(qvtest::RecordedEvents(), Events{{EventClosing}});
  EXPECT_TRUE(IsWindow(h));
  // Without the prepared answer the same message goes through to the end.
  qvtest::ClearEventResults();
  qvtest::ClearRecordedEvents();
  SendMessageW(h, WM_CLOSE, 0, 0);
  EXPECT_TRUE(qvtest::RecordedInOrder({EventClosing, EventCloseAsked, EventDestroyed}))
      << Recorded();
  EXPECT_FALSE(IsWindow(h));
  // Destroying the window also takes it off the runtime's list, so a later lookup finds nothing.
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kEvents), nullptr);
}

// Keys are settled on this window: these tests never load the main window.
TEST_F(TestWindow, KeysTheWindowTakesRaiseNoKeyEventOthersReachTheUnit) {
  HWND h = Load(kEvents);
  ASSERT_TRUE(h);
  HWND edit = qv::Runtime::Get().FindLoadedWindow(kEvents)->FindUnit(0x16010201)->hwnd();
  ASSERT_EQ(GetFocus(), edit);
  qvtest::ClearRecordedEvents();
  qvtest::PressKeyIn(h, VK_TAB);  // taken: the one unit of the cycle keeps the focus
  EXPECT_EQ(qvtest::CountRecorded({EventKeyDown, {VK_TAB}}), 0) << Recorded();
  EXPECT_EQ(GetFocus(), edit);
  qvtest::PressKeyIn(h, VK_F1);      // no help file: an ordinary key
  qvtest::PressKeyIn(h, VK_ESCAPE);  // this window's Esc closes nothing
  qvtest::PressKeyIn(h, 'A');
  // The whole log is compared, so the three ordinary keys must arrive in this order and with no
  // other event among them.
  EXPECT_EQ(qvtest::RecordedEvents(),
            (Events{{EventKeyDown, {VK_F1}}, {EventKeyDown, {VK_ESCAPE}}, {EventKeyDown, {'A'}}}));
  EXPECT_TRUE(IsWindow(h));
}

TEST_F(TestWindow, EnterCanMoveTheFocusAlongTheTabCycleOrderedByTabOrderThenLaterRecordFirst) {
  HWND h = Load(kEnterMovesFocus);
  ASSERT_TRUE(h);
  qv::WindowUnit* window = qv::Runtime::Get().FindLoadedWindow(kEnterMovesFocus);
  HWND edit1 = window->FindUnit(0x16010301)->hwnd(), edit2 = window->FindUnit(0x16010302)->hwnd(),
       edit3 = window->FindUnit(0x16010303)->hwnd();
  EXPECT_EQ(GetFocus(), edit3);  // the first of the cycle
  qvtest::ClearRecordedEvents();
  // From edit3 the cycle goes to edit2, then edit1, and the last press wraps round to edit3.
  for (HWND next : {edit2, edit1, edit3}) {
    qvtest::PressKeyIn(h, VK_RETURN);
    EXPECT_EQ(GetFocus(), next);
  }
  // A key that moves the focus is used up by the window and must not reach a unit's handler.
  EXPECT_EQ(qvtest::CountRecorded({EventKeyDown, {VK_RETURN}}), 0) << Recorded();
}

TEST_F(TestWindow, WithoutAFrameTheWindowIsAPopupOfTheRecordsSize) {
  HWND h = Load(kFrameless);
  ASSERT_TRUE(h);
  // Of the masked bits only WS_POPUP may remain, so caption, sizing border and system menu are all
  // ruled out together.
  EXPECT_EQ(GetWindowLongW(h, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
            WS_POPUP);
  RECT r, client;
  GetWindowRect(h, &r);
  GetClientRect(h, &client);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240);
  // A client area as large as the window itself leaves no room for a frame.
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 240);
}

TEST_F(TestWindow, AToolWindowOffTheTaskbarTopmostFixedInPlaceAndElliptic) {
  HWND h = Load(kExtras);
  ASSERT_TRUE(h);
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  HWND owner = GetWindow(h, GW_OWNER);
  EXPECT_TRUE(owner);
  // The hidden owner is what keeps the window off the taskbar, so it must exist but never show.
  EXPECT_FALSE(IsWindowVisible(owner));
  EXPECT_TRUE(GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
  HMENU menu = GetSystemMenu(h, FALSE);
  ASSERT_TRUE(menu);
  // GetMenuState answers -1 for an item that is not there: Move has been removed, not just greyed.
  EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
  // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
  qv::OwnedRegion shape(CreateRectRgn(0, 0, 0, 0));
  EXPECT_EQ(GetWindowRgn(h, shape.get()), COMPLEXREGION);
  // A point close to the corner falls outside the ellipse; in a plain rectangle it would be
  // inside.
  EXPECT_FALSE(PtInRegion(shape.get(), 2, 2));
  EXPECT_TRUE(PtInRegion(shape.get(), 160, 120));
}

TEST_F(TestWindow, AWindowDestroyedByItsOwnCreatedEventIsNeitherRaisedFurtherNorShown) {
  Loading(kDestroyedWhileCreated);
  LoadWindow(kDestroyedWhileCreated);  // returns normally
  // One entry only: after the handler returns, the load must notice that the window is gone and
  // raise nothing more.
  EXPECT_EQ(qvtest::RecordedEvents(), Events{{EventCreated}});
  EXPECT_EQ(qv::Runtime::Get().FindLoadedWindow(kDestroyedWhileCreated), nullptr);
  // The runtime could forget a window that still exists, so the system is asked by caption as
  // well.
  EXPECT_EQ(FindWindowW(nullptr, L"Destroyed while created"), nullptr);
}

TEST_F(TestWindow, WithoutAWindowIconTheProgramIconServesAtBothSizes) {
  HWND h = Load(kProgramIcon);
  ASSERT_TRUE(h);
  const SIZE big =
      qvtest::IconSize(reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_BIG, 0)));
  const SIZE small =
      qvtest::IconSize(reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, ICON_SMALL, 0)));
  // Two different sizes show that each request gets an image of its own and not one icon handed
  // out twice.
  EXPECT_EQ(big.cx, 32);
  EXPECT_EQ(big.cy, 32);
  EXPECT_EQ(small.cx, 16);
  EXPECT_EQ(small.cy, 16);
}

TEST(CaptionMarksMnemonic, AnAmpersandMarksTheNextCharacterAndADoubleOneIsPlain) {
  struct Case {
    const wchar_t* caption;
    UINT key;
    bool marks;
  };
  // Pairs are read from the left: in "A&&&B" the first two are a plain ampersand and the third
  // marks B. Letter case is ignored, and an ampersand at the end has nothing to mark.
  const Case cases[] = {
      {L"&Calculate", 'C', true}, {L"&calculate", 'C', true}, {L"Calc&ulate", 'U', true},
      {L"Calculate", 'C', false}, {L"A&&B", 'B', false},      {L"A&&&B", 'B', true},
      {L"Year&", 'Y', false},     {L"&1 year", '1', true},    {L"&Calc", 'A', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key);
    EXPECT_EQ(qv::CaptionMarksMnemonic(c.caption, c.key), c.marks);
  }
}

}  // namespace
