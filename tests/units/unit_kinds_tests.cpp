// The button and label kinds in settings the main window does not use: events of the button,
// undecodable pictures, defaults, fonts, effects and alignments of the label, and records that
// cannot be read.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "event_recorder.h"
#include "fatal_report.h"
#include "gdi.h"
#include "gui_test.h"
#include "kind_handlers.h"
#include "main_window_test.h"
#include "own_definition.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "screen_areas.h"
#include "text_codec.h"
#include "ui/window_ids.h"

// All three go together into InitializeWithDefinition below; the template comes with its size, the
// handler table without a count.
extern const unsigned char KindsTemplateData[];
extern const uint32_t KindsTemplateSize;
extern const Handler KindsHandlers[];

namespace {

constexpr UnitId PlainButton = 0x16010101, DefaultPushButton = 0x16010102,
                 BrokenJpegButton = 0x16010103, NotAPictureButton = 0x16010104,
                 DefaultsButton = 0x16010105, KindsEdit = 0x16010106, CoveredButton = 0x16010107;
constexpr UnitId StockFontLabel = 0x16010110, ShortFontLabel = 0x16010111, SimHeiLabel = 0x16010112,
                 Effect1Label = 0x16010120, Effect2Label = 0x16010121, Effect3Label = 0x16010122,
                 WrapLabel = 0x16010123, DefaultsLabel = 0x16010124, OverButtonLabel = 0x16010125;

HWND g_focusAtPlainClick = nullptr;  // where the keyboard focus was when PlainButton was clicked

}  // namespace

// Notes the focus before recording, so a test can tell whether the focus had already moved when
// the click was raised. These handlers stand outside the unnamed namespace, which gives them
// external linkage, so a table defined elsewhere can point at them.
EventResult PlainClicked(const EventArgs&) {
  g_focusAtPlainClick = GetFocus();
  return qvtest::RecordEvent(EventClicked, {}, PlainButton);
}
EventResult PlainGotFocus(const EventArgs&) {
  return qvtest::RecordEvent(EventGotFocus, {}, PlainButton);
}
EventResult PlainLostFocus(const EventArgs&) {
  return qvtest::RecordEvent(EventLostFocus, {}, PlainButton);
}
EventResult DefaultClicked(const EventArgs&) {
  return qvtest::RecordEvent(EventClicked, {}, DefaultPushButton);
}
EventResult EditLostFocus(const EventArgs&) {
  return qvtest::RecordEvent(EventLostFocus, {}, KindsEdit);
}

namespace {

using qvtest::Capture;
using Events = std::vector<qvtest::RecordedEvent>;

// InkBounds treats any pixel that differs from this value as ink, so it has to equal the window's
// grey exactly; one step off and the whole area would count as text.
constexpr COLORREF kBackground = RGB(0x80, 0x80, 0x80);

class UnitKinds : public qvtest::ShownMainWindowTest {
 protected:
  // LabelLook inherits this, so the definition is set up once for each of the two suites rather
  // than once for each test.
  static void SetUpTestSuite() {
    qvtest::InitializeWithDefinition(KindsTemplateData, KindsTemplateSize, KindsHandlers);
  }
  // The log is cleared after the base class has put up the window, so events raised during loading
  // do not leak into a test's expectations.
  void SetUp() override {
    ShownMainWindowTest::SetUp();
    qvtest::ClearRecordedEvents();
  }

  static HWND Unit(UnitId id) { return qvtest::UnitHandle(id); }
  // Moves the focus and leaves an empty log, so the focus events of the move itself are not
  // counted. The assertion is fatal only to this helper: when it fails, the calling test goes on,
  // with a log that was not cleared.
  void Focus(UnitId id) {
    SetFocus(Unit(id));
    qvtest::Settle(window_);
    ASSERT_EQ(GetFocus(), Unit(id));
    qvtest::ClearRecordedEvents();
  }
  // In screen coordinates, as the mouse helpers take them.
  static POINT Middle(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

// --- the button's events ---------------------------------------------------------------------

TEST_F(UnitKinds, SpaceOnTheFocusedButtonClicksItOnce) {
  Focus(PlainButton);
  qvtest::PressKey(VK_SPACE);
  EXPECT_EQ(qvtest::RecordedEvents(), (Events{{EventClicked, {}, PlainButton}}));
}

TEST_F(UnitKinds, EnterOnAFocusedPlainPushButtonDoesNothing) {
  EnableWindow(Unit(DefaultPushButton), FALSE);  // no default push button for Enter to click
  Focus(PlainButton);
  qvtest::PressKey(VK_RETURN);
  EXPECT_EQ(qvtest::RecordedEvents(), Events{});
  EXPECT_EQ(GetFocus(), Unit(PlainButton));
}

TEST_F(UnitKinds, EnterClicksTheDefaultPushButtonOnceWhereverTheFocusIs) {
  const LONG style = GetWindowLongW(Unit(DefaultPushButton), GWL_STYLE);
  // The button type is a number in the low bits and not a flag, so it is masked out and compared
  // whole.
  EXPECT_EQ(style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(style & (BS_LEFT | BS_BOTTOM), BS_LEFT | BS_BOTTOM);
  // The three cases are a box, the default button itself and another push button. An exact log of
  // one event also rules out a second click when the default button has the focus, and any focus
  // event.
  for (UnitId focused : {KindsEdit, DefaultPushButton, PlainButton}) {
    SCOPED_TRACE(focused);
    Focus(focused);
    qvtest::PressKey(VK_RETURN);
    EXPECT_EQ(qvtest::RecordedEvents(), (Events{{EventClicked, {}, DefaultPushButton}}));
    EXPECT_EQ(GetFocus(), Unit(focused));
  }
}

TEST_F(UnitKinds, AltWithTheLetterACaptionMarksClicksThatButtonOnce) {
  qvtest::WriteText(PlainButton, "&Go");
  Focus(KindsEdit);
  qvtest::ClearRecordedEvents();
  // X is not the marked letter of "&Go", so the one click expected below has to come from G.
  for (WORD key : {WORD('X'), WORD('G')}) {
    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey(key);
    qvtest::KeyUp(VK_MENU);
  }
  EXPECT_EQ(qvtest::RecordedEventsOf(PlainButton), (Events{{EventClicked, {}, PlainButton}}));
  // The release of Alt after a taken key opens no menu: the next key still reaches the box.
  qvtest::PressKey('7');
  EXPECT_EQ(GetFocus(), Unit(KindsEdit));
  EXPECT_EQ(qvtest::ReadText(KindsEdit).back(), '7');
  // Puts back the caption that AButtonsCaptionIsItsTextProperty expects to find at its start.
  qvtest::WriteText(PlainButton, "普通");
}

TEST_F(UnitKinds, APressReleasedOutsideTheButtonIsNoClick) {
  Focus(KindsEdit);
  const POINT on = Middle(Unit(PlainButton));
  RECT r;
  GetWindowRect(Unit(PlainButton), &r);
  // 30 pixels right of and 60 below the button's bottom right corner, so the release lands clearly
  // outside.
  const POINT off{r.right + 30, r.bottom + 60};
  qvtest::MouseAt(on, 0);
  qvtest::MouseAt(on, MOUSEEVENTF_LEFTDOWN);
  // The queue is emptied after each step, so the button has handled the press before the pointer
  // leaves, and the leaving before the release.
  qvtest::Settle(window_);
  qvtest::MouseAt(off, 0);
  qvtest::Settle(window_);
  qvtest::MouseAt(off, MOUSEEVENTF_LEFTUP);
  qvtest::Settle(window_);
  qvtest::ParkMouse();
  // Only clicks are counted, since the press also gives the button the focus and may log that.
  EXPECT_EQ(qvtest::CountRecorded({EventClicked, {}, PlainButton}), 0);
  EXPECT_EQ(GetFocus(), Unit(PlainButton)) << "the press itself takes the focus";
}

TEST_F(UnitKinds, AMouseClickTakesTheFocusFromTheBoxBeforeTheClickIsRaised) {
  Focus(KindsEdit);
  // Reset first, so a handle left by an earlier click cannot satisfy the check below.
  g_focusAtPlainClick = nullptr;
  qvtest::ClickAt(Middle(Unit(PlainButton)));
  qvtest::ParkMouse();
  EXPECT_EQ(qvtest::RecordedEventsOf(PlainButton),
            (Events{{EventGotFocus, {}, PlainButton}, {EventClicked, {}, PlainButton}}));
  EXPECT_EQ(g_focusAtPlainClick, Unit(PlainButton));
  // The box raises its own EventLostFocus; where it does, it comes first.
  const Events log = qvtest::RecordedEvents();
  auto lost =
      std::find(log.begin(), log.end(), qvtest::RecordedEvent{EventLostFocus, {}, KindsEdit});
  // Compares positions in the full log: with the box's loss at 0 and the click at 2, the test
  // holds. A box that logs no loss is accepted too.
  if (lost != log.end()) {
    EXPECT_LT(lost - log.begin(), std::find(log.begin(), log.end(),
                                            qvtest::RecordedEvent{EventClicked, {}, PlainButton}) -
                                      log.begin());
  }

  Focus(KindsEdit);
  EXPECT_EQ(qvtest::RecordedEvents(), Events{})
      << "EventLostFocus of the button is raised on leaving";
  // SetFocus is called directly here because Focus would clear the log between the two moves and
  // lose the events being compared.
  SetFocus(Unit(PlainButton));
  qvtest::Settle(window_);
  SetFocus(Unit(KindsEdit));
  qvtest::Settle(window_);
  EXPECT_EQ(qvtest::RecordedEventsOf(PlainButton),
            (Events{{EventGotFocus, {}, PlainButton}, {EventLostFocus, {}, PlainButton}}));
}

// --- the button's picture, caption and defaults ----------------------------------------------

TEST_F(UnitKinds, AButtonPictureThatCannotBeDecodedLeavesTheCaptionInItsFont) {
  for (UnitId id : {BrokenJpegButton, NotAPictureButton}) {
    SCOPED_TRACE(id);
    HWND button = Unit(id);
    // Neither the bitmap style nor an image may be left on the button, as either could keep the
    // caption from being drawn.
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_BITMAP, 0);
    EXPECT_EQ(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(qv::WindowTextGbk(button), "计算");
    // The font from the settings must survive the failed picture; falling back to the stock font
    // would go unnoticed if only the text were checked.
    EXPECT_NE(reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)),
              GetStockObject(DEFAULT_GUI_FONT));

    // The caption is drawn dark on the face, 24-pixel glyphs, centred across the button.
    const Capture face = Shown(button);
    // Sampled near the left edge at half height, which the centred caption does not reach, so this
    // is the plain face colour.
    const COLORREF faceColor = face.At(face.rect.left + 4, face.rect.top + face.height() / 2);
    RECT inner = face.rect;
    // Leaves out the four outermost pixels on each side, where the button's border would count as
    // dark ink.
    InflateRect(&inner, -4, -4);
    // Starts inside out, so the first ink pixel sets all four sides. If none is found the box
    // keeps a negative width and height, and both size checks fail.
    RECT ink{inner.right, inner.bottom, inner.left, inner.top};
    for (int y = inner.top; y < inner.bottom; ++y)
      for (int x = inner.left; x < inner.right; ++x) {
        const COLORREF c = face.At(x, y);
        // A pixel is ink when its three channels add up to at least 150 less than the face's. On a
        // face of 240, 240, 240 the sum is 720, so ink is 570 or less, which leaves out faint
        // smoothing at glyph edges.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) + 150 >
            GetRValue(faceColor) + GetGValue(faceColor) + GetBValue(faceColor))
          continue;
        ink.left = std::min<LONG>(ink.left, x), ink.right = std::max<LONG>(ink.right, x + 1);
        ink.top = std::min<LONG>(ink.top, y), ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
    EXPECT_GE(ink.bottom - ink.top, 17) << "not the 24-pixel font";
    // Two 24-pixel glyphs take about 48 pixels; 40 leaves room for the blank margins at their
    // outer sides.
    EXPECT_GE(ink.right - ink.left, 40);
    const int offCentre = (ink.left + ink.right) / 2 - (face.rect.left + face.rect.right) / 2;
    EXPECT_LE(std::abs(offCentre), 3);
  }
}

TEST_F(UnitKinds, AButtonWithoutSettingsTakesEveryDefault) {
  HWND button = Unit(DefaultsButton);
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
  // BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together,
  // so the whole mask is compared; a nonzero test would accept a button aligned to one side.
  EXPECT_EQ(style & (BS_CENTER | BS_VCENTER | BS_MULTILINE), BS_CENTER | BS_VCENTER | BS_MULTILINE);
  EXPECT_EQ(style & (BS_BITMAP | WS_TABSTOP), 0);
  EXPECT_EQ(qv::WindowTextGbk(button), "按钮");
  EXPECT_EQ(qvtest::ReadText(DefaultsButton), "按钮");
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageW(button, WM_GETFONT, 0, 0)),
            GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(qvtest::ReadText(DefaultsLabel), "透明标签");
}

TEST_F(UnitKinds, AButtonsCaptionIsItsTextProperty) {
  EXPECT_EQ(qvtest::ReadText(PlainButton), "普通");
  qvtest::WriteText(PlainButton, "再算一次");
  EXPECT_EQ(qvtest::ReadText(PlainButton), "再算一次");
  EXPECT_EQ(qv::WindowTextGbk(Unit(PlainButton)), "再算一次");
  qvtest::WriteText(PlainButton, nullptr);
  // An emptied caption must read back as the value 0, so the property is fetched directly here
  // instead of through ReadText.
  EXPECT_EQ(GetUnitProperty(MainWindow, PlainButton, TextProperty, WholeValue), 0u);
  EXPECT_EQ(GetWindowTextLengthW(Unit(PlainButton)), 0);
}

TEST_F(UnitKinds, ClosingTheWindowReleasesTheButtonsFontsAndPictures) {
  qvtest::DestroyMainWindow();
  // A first round lets the system make whatever it keeps for good.
  qvtest::LoadMainWindow();
  qvtest::DestroyMainWindow();
  // Taken with no main window loaded; the count after the last destroy has to come back to exactly
  // this number.
  const long before = qvtest::GdiObjectCount();
  qvtest::LoadMainWindow();
  // The window is painted as well, so objects made during a paint are part of the round.
  qvtest::LetPaintsReachScreen(qvtest::MainWindowHandle());
  // Shows that loading does create GDI objects. Without it the equality below would also hold for
  // a window that made none.
  EXPECT_GT(qvtest::GdiObjectCount(), before);
  qvtest::DestroyMainWindow();
  EXPECT_EQ(qvtest::GdiObjectCount(), before);
  // The destroy calls left window_ naming a dead window, so the fixture gets a live one again.
  window_ = qvtest::LoadMainWindow();
}

// --- the label's fonts, effects and alignments -----------------------------------------------

TEST_F(UnitKinds, ALabelFontRecordOfTheWrongLengthDrawsInTheStockGuiFont) {
  const Capture stock = Shown(Unit(StockFontLabel));
  const Capture shortRecord = Shown(Unit(ShortFontLabel));
  const Capture simHei = Shown(Unit(SimHeiLabel));
  // Equal sizes make the comparison of raw pixels below meaningful.
  ASSERT_EQ(stock.pixels.size(), shortRecord.pixels.size());
  const RECT stockInk = qvtest::InkBounds(stock, kBackground);
  ASSERT_FALSE(IsRectEmpty(&stockInk));
  EXPECT_TRUE(stock.pixels == shortRecord.pixels);
  const RECT simHeiInk = qvtest::InkBounds(simHei, kBackground);
  // The contrast case: a label with a font record of its own must be at least 5 pixels taller in
  // ink, so with stock ink 12 high it needs 17. This shows that the two equal captures are not
  // equal because every font record is ignored.
  EXPECT_GT(simHeiInk.bottom - simHeiInk.top, stockInk.bottom - stockInk.top + 4);
}

// One label with the look expected of it: effect picks a case in Expected, format is passed to
// DrawTextW, and color is that of the text itself, not of its effect copy.
struct LookCase {
  UnitId label;
  int effect;
  UINT format;
  COLORREF color;
};

class LabelLook : public UnitKinds, public ::testing::WithParamInterface<LookCase> {};

// The label drawn as it should look, with the stock GUI font on the window's grey.
Capture Expected(const LookCase& c, const RECT& screenRect, const std::wstring& text) {
  const int w = screenRect.right - screenRect.left, h = screenRect.bottom - screenRect.top;
  return qvtest::CaptureDrawing(screenRect, [&](HDC dc) {
    qv::ScopedSelect font(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT all{0, 0, w, h};
    qv::OwnedBrush grey(CreateSolidBrush(kBackground));
    FillRect(dc, &all, grey.get());
    qv::ScopedBkMode transparent(dc, TRANSPARENT);
    // Shifts the whole rectangle without resizing it, so an effect copy is aligned just like the
    // text and lies a constant distance from it.
    auto draw = [&](COLORREF color, int dx, int dy) {
      RECT r{dx, dy, w + dx, h + dy};
      SetTextColor(dc, color);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, c.format);
    };
    // The effect copy is drawn first, so the text covers it where they overlap. Effect 1 puts
    // white one pixel down and right of the text, effect 2 leaves white in place and moves the
    // text instead, and effect 3 puts black two pixels down and right.
    switch (c.effect) {
      case 1: draw(RGB(255, 255, 255), 1, 1), draw(c.color, 0, 0); break;
      case 2: draw(RGB(255, 255, 255), 0, 0), draw(c.color, 1, 1); break;
      case 3: draw(RGB(0, 0, 0), 2, 2), draw(c.color, 0, 0); break;
      default: draw(c.color, 0, 0); break;
    }
  });
}

TEST_P(LabelLook, DrawsItsEffectCopyAndTextWhereItsSettingsPlaceThem) {
  const LookCase& c = GetParam();
  HWND label = Unit(c.label);
  const Capture shown = Shown(label);
  const Capture expected = Expected(c, shown.rect, qv::WideFromGbk(qvtest::ReadText(c.label)));
  const RECT ink = qvtest::InkBounds(shown, kBackground);
  // Stops here if the label drew nothing, before comparing it with the expected drawing.
  ASSERT_FALSE(IsRectEmpty(&ink));
  // Counting, rather than comparing the vectors whole, lets a failure tell how many pixels are
  // off.
  int differing = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i)
    differing += shown.pixels[i] != expected.pixels[i];
  EXPECT_EQ(differing, 0);
}

// DrawTextW honours DT_VCENTER and DT_BOTTOM only with DT_SINGLELINE, so those cases carry both,
// while the wrapping case has neither. DT_NOCLIP keeps shifted copies from being cut at their
// rectangle.
INSTANTIATE_TEST_SUITE_P(
    Settings, LabelLook,
    ::testing::Values(
        LookCase{Effect1Label, 1, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER, RGB(255, 0, 0)},
        LookCase{Effect2Label, 2, DT_NOCLIP | DT_CENTER | DT_SINGLELINE | DT_BOTTOM,
                 RGB(255, 0, 0)},
        LookCase{Effect3Label, 3, DT_NOCLIP | DT_RIGHT | DT_SINGLELINE, RGB(255, 0, 0)},
        LookCase{WrapLabel, 0, DT_NOCLIP | DT_CENTER | DT_WORDBREAK, RGB(0, 0, 255)}));

TEST_F(UnitKinds, ACaptionWriteRepaintsTheWindowsBeneathTheLabel) {
  HWND label = Unit(OverButtonLabel);
  RECT area;
  GetWindowRect(Unit(CoveredButton), &area);
  ShowWindow(label, SW_HIDE);
  qvtest::LetPaintsReachScreen(window_);
  // The reference: the button with the label hidden, which the area must match again once the
  // caption is empty.
  const Capture buttonAlone = qvtest::CaptureScreen(area);
  ShowWindow(label, SW_SHOWNA);
  // The label's text drawn over the button's face, which the window's own background paint
  // cannot reach: only a paint of the button itself clears it.
  qvtest::Settle(window_);
  RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  qvtest::LetPaintsReachScreen(window_);
  // Proves that the label's text did reach the button; otherwise the final comparison could pass
  // with nothing to clear.
  ASSERT_FALSE(qvtest::CaptureScreen(area) == buttonAlone);

  qvtest::WriteText(OverButtonLabel, "");
  qvtest::LetPaintsReachScreen(window_);
  EXPECT_TRUE(qvtest::CaptureScreen(area) == buttonAlone);
}

// Shared by both window procedures below, in order of painting, so one list shows how the label's
// paints and those of the other windows interleave.
std::vector<HWND>& PaintLog() {
  static std::vector<HWND> log;
  return log;
}

LRESULT CALLBACK PaintRecorderProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_ERASEBKGND) return 1;
  if (m != WM_PAINT) return DefWindowProcW(w, m, wp, lp);
  PaintLog().push_back(w);
  // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT and the
  // log would never settle.
  PAINTSTRUCT ps;
  BeginPaint(w, &ps);
  EndPaint(w, &ps);
  return 0;
}

WNDPROC g_labelProc = nullptr;
// Logs before forwarding, so the label's entry precedes any paint its own procedure might set off.
LRESULT CALLBACK RecordingLabelProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) PaintLog().push_back(w);
  return CallWindowProcW(g_labelProc, w, m, wp, lp);
}

// Windows that are no units: the label must find them by walking the window tree itself.
TEST_F(UnitKinds, ACaptionWriteRedrawsTheOverlappingWindowsBottomToTopEachBeforeItsChildren) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PaintRecorderProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QvPaintRecorder";
  RegisterClassW(&wc);
  auto make = [&](HWND parent, int x, int y, int w, int h, DWORD visible) {
    return CreateWindowExW(0, wc.lpszClassName, L"", WS_CHILD | WS_CLIPCHILDREN | visible, x, y, w,
                           h, parent, nullptr, wc.hInstance, nullptr);
  };
  // StockFontLabel covers 10,100 to 210,130 of the window's client area.
  HWND low = make(window_, 50, 95, 60, 40, WS_VISIBLE);
  HWND high = make(window_, 100, 95, 60, 40, WS_VISIBLE);
  HWND kid = make(high, 5, 10, 20, 20, WS_VISIBLE);
  HWND hidden = make(window_, 150, 100, 20, 20, 0);
  HWND distant = make(window_, 300, 250, 20, 20, WS_VISIBLE);
  // Raising low and then high leaves high above low, so the expected order does not hang on where
  // new windows enter the stacking order.
  SetWindowPos(low, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowPos(high, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  HWND label = Unit(StockFontLabel);
  g_labelProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingLabelProc)));
  // Paints still pending from the setup are run and then dropped from the log, so what follows
  // comes from the write alone.
  qvtest::Settle(window_);
  PaintLog().clear();

  qvtest::WriteText(StockFontLabel, "new");
  // Copied before messages are pumped again, so it holds the paints made inside the write; the
  // entries after its length come from the message loop.
  const std::vector<HWND> duringWrite = PaintLog();
  qvtest::Settle(window_);
  const std::vector<HWND> afterLoop(PaintLog().begin() + duringWrite.size(), PaintLog().end());

  SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_labelProc));
  // kid comes first because destroying high would destroy it as well and leave a dead handle in
  // the list.
  for (HWND w : {kid, low, high, hidden, distant}) DestroyWindow(w);
  EXPECT_EQ(duringWrite, (std::vector<HWND>{label, low, high, kid}));
  // The label is painted once more from the message loop, and no other window is.
  EXPECT_EQ(afterLoop, (std::vector<HWND>{label}));
}

TEST_F(UnitKinds, ALabelPaintsNothingWhenAskedToEraseItsBackground) {
  HWND label = Unit(StockFontLabel);
  const Capture before = Shown(label);
  {
    qv::WindowDC dc(label);
    // The answer 1 tells Windows that the background is dealt with; the captures around it check
    // that no pixel changed.
    EXPECT_EQ(SendMessageW(label, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0), 1);
  }
  EXPECT_TRUE(Shown(label) == before);
}

// --- records that cannot be read -------------------------------------------------------------

struct FailureCase {
  const wchar_t* window;
  // The window's number in decimal: 52010201 read as hexadecimal is 1375797761. The report adds ",
  // 0" to it.
  const char* info;
};

class UnreadableRecord : public ::testing::TestWithParam<FailureCase> {};

TEST_P(UnreadableRecord, FailsTheLoadWithTheStartWindowReportAndExitCodeMinusOne) {
  const FailureCase& c = GetParam();
  // The load ends the process, so it runs in a child started with the window's number as its
  // argument.
  EXPECT_TRUE(qvtest::EndsWithFatalReport(
      std::wstring(L"" UNITS_FIXTURE_EXE L" ") + c.window,
      qvtest::FatalReportLines("载入启动窗口失败", std::string(c.info) + ", 0",
                               qvtest::WindowTagLines("", ""))));
}

INSTANTIATE_TEST_SUITE_P(Records, UnreadableRecord,
                         ::testing::Values(FailureCase{L"52010201", "1375797761"},  // button v2
                                           FailureCase{L"52010202", "1375797762"},  // label v2
                                           FailureCase{L"52010203", "1375797763"},  // button short
                                           FailureCase{L"52010204", "1375797764"}));  // label short

// The counterpart to the failing records: version 0 has to load, so rejection is not simply the
// answer to every version other than the current one.
TEST(ReadableRecord, SettingsOfVersionZeroLoadTheWindow) {
  EXPECT_TRUE(qvtest::EndsWithZeroWhenItsWindowIsClosed(L"" UNITS_FIXTURE_EXE L" 52010205",
                                                        L"Version0Units"));
}

}  // namespace
