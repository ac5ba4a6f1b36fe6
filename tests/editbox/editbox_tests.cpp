// The input box as the user meets it: the real EDIT control under Wine, driven with real input
// through the real message loop, its events seen by recording handlers.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "event_recorder.h"
#include "fatal_report.h"
#include "gdi.h"
#include "gui_test.h"
#include "own_definition.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "screen_capture.h"
#include "text_codec.h"
#include "ui/window_ids.h"

extern const unsigned char EditTestTemplateData[];
extern const uint32_t EditTestTemplateSize;
extern const Handler EditTestHandlers[];

namespace {

constexpr UnitId OtherBox = 0x16010003;
constexpr UnitId LowBox = 0x16010005;
// Red sits in the lowest byte of a COLORREF, so this is the 0x00FF8800 that property 11 is
// expected to give for the box.
constexpr COLORREF kBoxBlue = RGB(0, 136, 255);

using Events = std::vector<qvtest::RecordedEvent>;

// The modifier stays down for the whole press and is released last, so the control sees a chord
// such as Ctrl+V and not two separate keys. The modifier's own presses go through the same input
// and are recorded as well.
void PressWith(WORD modifier, WORD vk, bool extended = false) {
  qvtest::KeyDown(modifier);
  qvtest::PressKey(vk, extended);
  qvtest::KeyUp(modifier);
}

// Measures the line with the font the control has at this moment, so the expected layouts follow a
// font change instead of relying on fixed pixel numbers.
int LineHeightOf(HWND edit) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  qv::WindowDC dc(edit);
  // WM_GETFONT gives null when a control draws in the system font, so that font is measured in its
  // place.
  qv::ScopedSelect selected(dc.get(), font ? font : GetStockObject(SYSTEM_FONT));
  SIZE size{};
  // The height returned belongs to the font and not to the character, so one digit is enough.
  GetTextExtentPoint32W(dc.get(), L"8", 1, &size);
  return size.cy;
}

// The client area's place in window coordinates.
RECT ClientInWindow(HWND h) {
  RECT window, client;
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  // A null target maps to screen coordinates, and the two points are the rectangle's corners.
  // Taking off the window's corner then leaves the offset inside the window: a client area at
  // screen row 208 in a window at row 200 gets top 8.
  MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  return client;
}

// Gives each test a newly loaded window with the focus in the birth-year box and an empty event
// record. The definition is installed once for the suite, and the window is made and destroyed
// around each test.
class EditBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qvtest::InitializeWithDefinition(EditTestTemplateData, EditTestTemplateSize, EditTestHandlers);
  }

  void SetUp() override {
    LoadWindow(MainWindow);
    window_ = qvtest::MainWindowHandle();
    ASSERT_TRUE(window_);
    box_ = qvtest::UnitHandle(BirthYearEdit);
    other_ = qvtest::UnitHandle(OtherBox);
    ASSERT_TRUE(box_ && other_);
    SetForegroundWindow(window_);
    qvtest::Settle(window_);
    FocusBox();
    // Real keystrokes go to the window with the focus, so without it a test would type into
    // something else and its results would mean nothing.
    ASSERT_EQ(GetFocus(), box_);
    // Loading and focusing may record events of their own; dropping them lets a test's counts
    // start with its own input.
    qvtest::ClearRecordedEvents();
  }

  void TearDown() override {
    // The chosen results go first, so that a handler told to swallow something does not interfere
    // while the window is destroyed. The record is cleared last because destruction can add to it.
    qvtest::ClearEventResults();
    qvtest::DestroyMainWindow();
    qvtest::ClearRecordedEvents();
  }

  // Moves the focus through the program's own command, then settles so that the resulting events
  // are recorded before the caller goes on.
  void FocusBox() {
    const TypedValue ref{MainWindow, BirthYearEdit, UnitTypeEditBox};
    CallCommand(CmdSetFocus, 1, &ref);
    qvtest::Settle(window_);
  }
  void Write(const char* gbk) { qvtest::WriteText(BirthYearEdit, gbk); }
  std::string Text() const { return qvtest::ReadText(BirthYearEdit); }
  // Start and end are character positions; when they are equal nothing is selected and both give
  // the caret.
  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  // A failed ASSERT here leaves only this helper, and the calling test goes on to its own checks.
  void Paste(const std::wstring& clip) {
    ASSERT_TRUE(qvtest::PutOnClipboard(clip));
    PressWith(VK_CONTROL, 'V');
  }
  // A point of the box's window, in screen coordinates.
  POINT BoxPoint(int x, int y) const {
    RECT r;
    GetWindowRect(box_, &r);
    return POINT{r.left + x, r.top + y};
  }

  HWND window_ = nullptr, box_ = nullptr, other_ = nullptr;
};

TEST_F(EditBoxTest, IsCreatedAsAFramelessCentredOneLineStripWithItsLimitAndFont) {
  RECT r;
  GetWindowRect(box_, &r);
  EXPECT_EQ(r.right - r.left, 264);
  EXPECT_EQ(r.bottom - r.top, 64);
  const LONG style = GetWindowLongW(box_, GWL_STYLE);
  // Comparing the masked style with the whole mask requires all of these bits, where a plain test
  // for nonzero would be content with one.
  EXPECT_EQ(style & (ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS),
            ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP | WS_CHILD | WS_CLIPSIBLINGS);
  EXPECT_EQ(style & (WS_BORDER | ES_MULTILINE | ES_NOHIDESEL | ES_READONLY | ES_PASSWORD), 0);
  EXPECT_EQ(GetWindowLongW(box_, GWL_EXSTYLE) &
                (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME),
            0);
  EXPECT_EQ(SendMessageW(box_, EM_GETLIMITTEXT, 0, 0), 4);

  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -48);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"\x9ED1\x4F53");  // SimHei

  const int line = LineHeightOf(box_);
  ASSERT_GT(line, 40);
  // One line and its two edges must fit in the 64 pixels, since otherwise the box would grow and
  // the centring below would be measured against the wrong height.
  ASSERT_LE(line + 2 * GetSystemMetrics(SM_CYEDGE), 64);
  const RECT strip = ClientInWindow(box_);
  // The client area is one line high and the rest of the window is split into bands above and
  // below. Integer division gives an odd pixel to the lower band: a line of 49 leaves 15, so 7
  // above and 8 below.
  EXPECT_EQ(strip.top, (64 - line) / 2);
  EXPECT_EQ(strip.bottom - strip.top, line);
  EXPECT_EQ(strip.left, 0);
  EXPECT_EQ(strip.right, 264);
}

TEST_F(EditBoxTest, OlderAndMissingSettingsRecordsStillMakeBoxesAndALowBoxGrowsToOneLine) {
  HWND low = qvtest::UnitHandle(LowBox);
  ASSERT_TRUE(low);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(low, WM_GETFONT, 0, 0)),
            static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  const int line = LineHeightOf(low);
  RECT r;
  GetWindowRect(low, &r);
  // The height is one text line plus the upper and lower edge, so it follows the default font and
  // not a number from the definition.
  EXPECT_EQ(r.bottom - r.top, line + 2 * GetSystemMetrics(SM_CYEDGE));
  EXPECT_EQ(r.right - r.left, 120);
  POINT origin{r.left, r.top};
  ScreenToClient(window_, &origin);
  EXPECT_EQ(origin.x, 10);
  EXPECT_EQ(origin.y, 120);
  EXPECT_TRUE(GetWindowLongW(low, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(qvtest::ReadText(LowBox), "low");
  RECT client;
  GetClientRect(low, &client);
  // The sunken edge lies outside the client area, which therefore keeps exactly one line.
  EXPECT_EQ(client.bottom, line);

  EXPECT_TRUE(GetWindowLongW(other_, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << "the default frame";
  EXPECT_EQ(GetWindowLongW(other_, GWL_STYLE) & ES_CENTER, 0);
}

// Every text of the table, typed or pasted for real, then Tab moves the focus away.
TEST_F(EditBoxTest, LosingTheFocusRewritesTheTextAsAWholeNumber) {
  // The way in decides what can reach the box. Typing is held to digits, minus and four bytes,
  // pasting is held to four bytes only, and writing is held to neither, which is why the two long
  // numbers are written.
  enum How { Typed, Pasted, Written };
  const struct {
    How how;
    const wchar_t* text;
    const char* becomes;
  } rows[] = {
      {Typed, L"", ""},
      {Typed, L"1990", "1990"},
      {Typed, L"9999", "9999"},
      {Typed, L"-5", "-5"},
      {Typed, L"-999", "-999"},
      {Typed, L"0", ""},
      {Typed, L"00", ""},
      {Typed, L"0000", ""},
      {Typed, L"-", ""},
      {Typed, L"-0", ""},
      {Typed, L"--", ""},
      {Typed, L"----", ""},
      {Typed, L"0-", ""},
      {Typed, L"--12", ""},
      {Typed, L"0012", "12"},
      {Typed, L"-012", "-12"},
      {Typed, L"-001", "-1"},
      {Typed, L"12-3", "12"},
      {Typed, L"1-", "1"},
      {Pasted, L" 12", "12"},
      {Pasted, L"+12", "12"},
      {Pasted, L"12 ", "12"},
      {Pasted, L"\t12", "12"},
      {Pasted, L"19.9", "19"},
      {Pasted, L"-1.5", "-1"},
      {Pasted, L"3e9", "3"},
      {Pasted, L"abc", ""},
      {Pasted, L"+", ""},
      {Pasted, L"+-1", ""},
      {Pasted, L"\xFF11\xFF12", ""},  // two full-width digits
      {Pasted,
       L"\x3000"
       L"12",
       ""},  // an ideographic space before digits
      {Written, L"99999999999", "2147483647"},
      {Written, L"-99999999999999999999999", "-2147483648"},
  };
  // The rewriting skips leading blanks, takes one sign and reads digits up to the first other
  // character, so "12-3" gives 12 and "--12" gives nothing. A zero result empties the box, and a
  // number too large stops at the limit of a 32-bit integer.
  for (const auto& row : rows) {
    SCOPED_TRACE(qv::GbkFromWide(row.text));
    Write("");
    if (row.how == Typed) qvtest::TypeText(row.text);
    if (row.how == Pasted) Paste(row.text);
    if (row.how == Written) Write(qv::GbkFromWide(row.text).c_str());
    // Proves that the text arrived unaltered, so a later mismatch comes from the loss of focus and
    // not from the typing or pasting.
    ASSERT_EQ(Text(), qv::GbkFromWide(row.text)) << "before the focus moves";
    qvtest::ClearRecordedEvents();

    qvtest::PressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), other_);
    EXPECT_EQ(Text(), row.becomes);
    // A rewrite that gives the same text raises no change: "1990" brings only the lost focus,
    // while "0012" brings a content change and then the lost focus. The order counts, since the
    // handler for the lost focus can then read the rewritten text.
    const bool changed = qv::GbkFromWide(row.text) != row.becomes;
    Events expected;
    if (changed) expected.push_back({EventContentChanged, {}});
    expected.push_back({EventLostFocus, {}});
    EXPECT_EQ(qvtest::RecordedEventsWithoutMoves(), expected) << "and Tab raised no key event";
    // Puts the focus back for the next row; the events this raises are cleared before that row's
    // Tab.
    FocusBox();
  }
}

TEST_F(EditBoxTest, TheCaretStaysWhereTheSelectionStartedClampedToTheNewText) {
  qvtest::TypeText(L"0012");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{4}));
  qvtest::PressKey(VK_TAB);
  EXPECT_EQ(Text(), "12");
  FocusBox();
  EXPECT_EQ(GetFocus(), box_);
  // The caret stood at 4, but the new text has two characters, so the position is clamped to 2.
  EXPECT_EQ(Selection(), std::make_pair(DWORD{2}, DWORD{2})) << "after the 2, nothing selected";

  Write("");
  qvtest::TypeText(L"0012");
  // From 0 to -1 selects the whole text. The selection's start is what is kept, so the caret comes
  // back at 0 although the end was at 4.
  SendMessageW(box_, EM_SETSEL, 0, -1);
  qvtest::PressKey(VK_TAB);
  FocusBox();
  EXPECT_EQ(Text(), "12");
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(EditBoxTest, TypingAdmitsDigitsAndMinusUpToFourBytes) {
  // Eight characters are sent, the Chinese one counting once. The filter lets through only the 1
  // and the 9, which gives eight character events but two changes.
  qvtest::TypeText(L"1a+. \x4E2DZ9");
  EXPECT_EQ(Text(), "19");
  EXPECT_EQ(qvtest::CountRecorded(EventChar), 8) << "every character is reported before the filter";
  EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 2);
  // The filter looks at the character and not at its place, so minus signs are admitted after
  // digits; the number is put right only when the focus leaves.
  qvtest::TypeText(L"--");
  EXPECT_EQ(Text(), "19--");
  qvtest::TypeText(L"5");
  EXPECT_EQ(Text(), "19--") << "a fifth byte is refused";
  // Two changes for the digits and two for the minus signs; the refused 5 adds none.
  EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 4);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{4}));

  // Positions 1 to 3 of "19--" hold "9-", so the 7 leaves "17-". Replacing a selection works in a
  // full box because the selected bytes are given up.
  SendMessageW(box_, EM_SETSEL, 1, 3);
  qvtest::TypeText(L"7");
  EXPECT_EQ(Text(), "17-") << "a typed character takes the selection's place";
  // The extended flag marks the separate navigation keys; without it the same codes stand for the
  // numeric pad's keys.
  qvtest::PressKey(VK_END, true);
  qvtest::PressKey(VK_BACK);
  EXPECT_EQ(Text(), "17") << "Backspace passes the filter";
  qvtest::PressKey(VK_HOME, true);
  qvtest::PressKey(VK_DELETE, true);
  EXPECT_EQ(Text(), "7");
}

TEST_F(EditBoxTest, ACharacterHandlerCanDropOrReplaceTheCharacter) {
  qvtest::SetEventResult(EventChar, MakeEventResult(0));
  qvtest::TypeText(L"5");
  EXPECT_EQ(Text(), "");
  // The typed x would be refused by the filter, so the 7 in the box shows that the filter judges
  // the handler's answer and not the key.
  qvtest::SetEventResult(EventChar, MakeEventResult('7'));
  qvtest::TypeText(L"x");
  EXPECT_EQ(Text(), "7") << "the replacement passes the filter";
  qvtest::SetEventResult(EventChar, MakeEventResult('q'));
  qvtest::TypeText(L"1");
  EXPECT_EQ(Text(), "7") << "and a replacement the filter refuses is dropped";
  // The recorded characters are those that were typed, not their replacements, and a content
  // change follows only the one that was let in.
  Events got;
  for (const qvtest::RecordedEvent& e : qvtest::RecordedEvents())
    if (e.event == EventChar || e.event == EventContentChanged) got.push_back(e);
  EXPECT_EQ(
      got,
      (Events{
          {EventChar, {'5'}}, {EventChar, {'x'}}, {EventContentChanged, {}}, {EventChar, {'1'}}}));
}

TEST_F(EditBoxTest, AKeyHandlerThatGivesZeroSwallowsThePress) {
  Write("1990");
  // Writing leaves the caret at the start, so End has a visible effect when it is passed on.
  EXPECT_EQ(Selection().first, 0u);
  qvtest::SetEventResult(EventKeyDown, MakeEventResult(0));
  qvtest::PressKey(VK_END, true);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
  qvtest::SetEventResult(EventKeyDown, MakeEventResult(1));
  qvtest::PressKey(VK_END, true);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{4}));
  EXPECT_EQ(qvtest::CountRecorded(EventKeyDown), 2);
  // Swallowing the press does not hold back its release: both presses have their key-up event.
  EXPECT_EQ(qvtest::CountRecorded(EventKeyUp), 2);
}

// The numeric pad's keys arrive with the main keyboard's codes; Wine gives the digits whatever
// the NumLock light says, since SendInput names the virtual keys directly.
TEST_F(EditBoxTest, NumericPadKeysTypeAndReportTheMainKeyboardCodes) {
  // The low bit of GetKeyState is the toggle, whereas the high bit would tell whether the key is
  // held down.
  const bool numLockWasOn = GetKeyState(VK_NUMLOCK) & 1;
  if (!numLockWasOn) qvtest::PressKey(VK_NUMLOCK);
  ASSERT_TRUE(GetKeyState(VK_NUMLOCK) & 1);
  qvtest::ClearRecordedEvents();
  for (WORD vk : {VK_NUMPAD1, VK_NUMPAD9, VK_SUBTRACT, VK_NUMPAD0}) qvtest::PressKey(vk);
  // Gives NumLock back its earlier state. This press is recorded too, which is why the expected
  // list may end with it.
  if (!numLockWasOn) qvtest::PressKey(VK_NUMLOCK);
  EXPECT_EQ(Text(), "19-0");
  std::vector<int32_t> downs, ups;
  for (const qvtest::RecordedEvent& e : qvtest::RecordedEvents()) {
    if (e.event == EventKeyDown) downs.push_back(e.args.at(0));
    if (e.event == EventKeyUp) ups.push_back(e.args.at(0));
  }
  // The codes of the main keyboard's 1, 9, minus and 0, in the order of the presses.
  std::vector<int32_t> expected{0x31, 0x39, 0xBD, 0x30};
  if (!numLockWasOn) expected.push_back(VK_NUMLOCK);
  EXPECT_EQ(downs, expected);
  EXPECT_EQ(ups, downs);
}

TEST_F(EditBoxTest, PastingIsUnfilteredButNeverGoesBeyondFourBytes) {
  const struct {
    const char* before;
    int selectFrom, selectTo;
    const wchar_t* clip;
    const char* after;
  } cases[] = {
      {"", 0, 0, L"1234567", "1234"},
      {"", 0, 0, L"ab12", "ab12"},
      {"", 0, 0, L"\xFF11\xFF12\xFF13", "\xA3\xB1\xA3\xB2"},
      {"9", 1, 1, L"\xFF11\xFF12", "9\xA3\xB1"},
      {"12", 0, 2, L"98765", "9876"},
      {"12", 1, 1, L"34\r\n56", "1342"},
  };
  // The limit counts bytes in code page 936, where a full-width digit takes two. After "9" the
  // first one makes three bytes and the second would make five, so it is left out whole and not
  // split. With "12" selected its two bytes are free again, so four characters of the clip fit.
  for (const auto& c : cases) {
    SCOPED_TRACE(qv::GbkFromWide(c.clip));
    Write(c.before);
    SendMessageW(box_, EM_SETSEL, c.selectFrom, c.selectTo);
    // Writing the starting text raises a change of its own, so the record is cleared before the
    // paste is counted.
    qvtest::ClearRecordedEvents();
    Paste(c.clip);
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 1);
  }

  Write("1234");
  SendMessageW(box_, EM_SETSEL, 4, 4);
  qvtest::ClearRecordedEvents();
  Paste(L"5");
  EXPECT_EQ(Text(), "1234") << "a full box takes nothing";
  EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 0);

  Write("9");
  SendMessageW(box_, EM_SETSEL, 1, 1);
  ASSERT_TRUE(qvtest::PutOnClipboard(L"1234567"));
  PressWith(VK_SHIFT, VK_INSERT, true);
  EXPECT_EQ(Text(), "9123") << "Shift+Insert keeps the limit too";
}

// A second thread picks Paste from the control's own menu, whose modal loop holds this one.
TEST_F(EditBoxTest, PasteFromTheContextMenuKeepsTheLimitAndReportsOneChange) {
  Write("9");
  SendMessageW(box_, EM_SETSEL, 1, 1);
  ASSERT_TRUE(qvtest::PutOnClipboard(L"1234567"));
  qvtest::ClearRecordedEvents();
  const RECT strip = ClientInWindow(box_);
  // The point is aimed at the strip, which is the control's client area; the bands above and below
  // are outside it.
  const POINT p = BoxPoint(200, strip.top + 10);
  SetCursorPos(p.x, p.y);
  // The thread must be running before the click, because the click does not come back until the
  // menu has closed. The half second gives the menu time to open before the P is sent.
  std::thread picker([] {
    Sleep(500);
    qvtest::SendKeyStrokes({{'P', false, false}, {'P', true, false}});
  });
  qvtest::ClickHere(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  qvtest::Settle(window_);
  // The thread has to be joined before its object goes out of scope, as destroying a joinable
  // std::thread ends the program.
  picker.join();
  qvtest::Settle(window_);
  EXPECT_EQ(Text(), "9123");
  EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 1);
}

TEST_F(EditBoxTest, ADoubleClickOnTheStripIsReportedInStripCoordinatesAndTheBandsTakeNone) {
  const RECT strip = ClientInWindow(box_);
  // With at least two rows in the upper band, half of its height is still a point inside it.
  ASSERT_GE(strip.top, 2);
  qvtest::DoubleClickAt(BoxPoint(50, strip.top + 20));
  // Rows count from the strip's top, so a click at strip.top + 20 reports 20. The second press
  // arrives as a double click in place of another left-down, and its release is reported as usual.
  EXPECT_EQ(qvtest::RecordedEventsWithoutMoves(), (Events{{EventLeftDown, {50, 20, 0}},
                                                          {EventLeftUp, {50, 20, 0}},
                                                          {EventDoubleClick, {50, 20, 0}},
                                                          {EventLeftUp, {50, 20, 0}}}));

  RECT box;
  GetWindowRect(box_, &box);
  // The middle of the upper and of the lower band: with a strip from 8 to 56 in a box of 64 rows
  // these are 4 and 60.
  for (int y : {static_cast<int>(strip.top) / 2,
                static_cast<int>(strip.bottom + (box.bottom - box.top)) / 2}) {
    // Waits longer than the double-click time, so that the next press is not paired with the
    // clicks before it.
    qvtest::SleepPumping(static_cast<int>(GetDoubleClickTime()) + 100);
    qvtest::ClearRecordedEvents();
    qvtest::DoubleClickAt(BoxPoint(50, y));
    EXPECT_EQ(qvtest::RecordedEventsWithoutMoves(), Events{}) << "a band at y " << y;
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM)) << "the I-beam over the band";
  }
}

TEST_F(EditBoxTest, OtherMouseEventsCarryTheirArguments) {
  const RECT strip = ClientInWindow(box_);
  // The release is swallowed so that no context menu opens.
  qvtest::SetEventResult(EventRightUp, MakeEventResult(0));
  const POINT p = BoxPoint(30, strip.top + 5);
  SetCursorPos(p.x, p.y);
  qvtest::ClickHere(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  qvtest::Settle(window_);
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));

  // Ctrl is held during the turn so that the event has a key state to carry; its own key events
  // are filtered out below.
  qvtest::KeyDown(VK_CONTROL);
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // One wheel notch is 120, so -250 is two whole notches toward the user with -10 left over,
  // reported as -2. The field is unsigned and holds the negative amount as its bit pattern.
  wheel.mi.mouseData = static_cast<DWORD>(-250);
  SendInput(1, &wheel, sizeof wheel);
  qvtest::Settle(window_);
  qvtest::KeyUp(VK_CONTROL);

  Events got;
  for (const qvtest::RecordedEvent& e : qvtest::RecordedEventsWithoutMoves())
    if (e.event != EventKeyDown && e.event != EventKeyUp) got.push_back(e);
  EXPECT_EQ(got, (Events{{EventRightDown, {30, 5, 0}},
                         {EventRightUp, {30, 5, 0}},
                         {EventWheel, {-2, KeyStateCtrl}}}));
}

TEST_F(EditBoxTest, TheBoxIsEvenlyBlueWithWhiteDigitsCentredOnTheStrip) {
  qvtest::TypeText(L"1990");
  qvtest::PressKey(VK_TAB);  // the caret leaves the picture
  ASSERT_EQ(Text(), "1990");
  UpdateWindow(window_);
  qvtest::Settle(window_);
  RECT r;
  GetWindowRect(box_, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const std::vector<COLORREF> pixels = qvtest::CaptureScreen(r).pixels;
  const RECT strip = ClientInWindow(box_);
  // The bounds start inside out so that the first glyph pixel sets all four. If none is found,
  // right stays below left and the assertion after the loop stops the test.
  int left = width, right = -1, white = 0, offLine = 0, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = pixels[static_cast<size_t>(y) * width + x];
      if (c == kBoxBlue) continue;
      // Anything else is glyph: white, or blue blended toward white at the glyph's edges.
      const int red = GetRValue(c), green = GetGValue(c), blue = GetBValue(c);
      // Between the box's blue and white, red runs from 0 to 255 and green from 136 to 255 while
      // blue stays full. A red of 102 therefore calls for a green near 136 + 47 = 183, and 6 is
      // allowed for rounding.
      if (blue < 250 || std::abs(green - (136 + 119 * red / 255)) > 6) ++offLine;
      if (c == RGB(255, 255, 255)) ++white;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_EQ(offLine, 0) << "no colour but blue, white and their blends";
  EXPECT_GT(white, 100);
  ASSERT_GE(right, left);
  // Compares the empty columns on both sides: in a width of 264, glyphs from column 84 to 179
  // leave 84 on each.
  EXPECT_NEAR(left, width - 1 - right, 3) << "centred from left to right";
  EXPECT_GE(top, strip.top);
  EXPECT_LT(bottom, strip.bottom);
  EXPECT_GT(right - left, 60) << "four digits wide";
}

TEST_F(EditBoxTest, ReleasingAModifierAloneRaisesKeyUp) {
  qvtest::KeyDown(VK_SHIFT);
  qvtest::KeyUp(VK_SHIFT);
  qvtest::KeyDown(VK_CONTROL);
  qvtest::KeyUp(VK_CONTROL);
  // The release of Alt is swallowed: passed on, it would put the window into menu mode, whose
  // loop this test could not leave.
  qvtest::SetEventResult(EventKeyUp, MakeEventResult(0));
  qvtest::KeyDown(VK_MENU);
  qvtest::KeyUp(VK_MENU);
  std::vector<int32_t> ups;
  for (const qvtest::RecordedEvent& e : qvtest::RecordedEvents())
    if (e.event == EventKeyUp) ups.push_back(e.args.at(0));
  EXPECT_EQ(ups, (std::vector<int32_t>{VK_SHIFT, VK_CONTROL, VK_MENU}));
  // The state passed with a modifier's press already includes that modifier.
  EXPECT_EQ(qvtest::RecordedEvents().front(),
            (qvtest::RecordedEvent{EventKeyDown, {VK_SHIFT, KeyStateShift}}));
}

TEST_F(EditBoxTest, EscIsTakenByTheWindowAndRaisesNoKeyDown) {
  qvtest::PressKey(VK_ESCAPE);
  EXPECT_EQ(qvtest::MainWindowHandle(), nullptr) << "the window closed";
  // The record outlives the window, so it can still be read after Esc has closed it.
  EXPECT_EQ(qvtest::CountRecorded(EventKeyDown), 0);
}

TEST_F(EditBoxTest, WritingTheTextReplacesItWholeWithOneChangeAndKeepsTheFocus) {
  qvtest::TypeText(L"1990");
  qvtest::ClearRecordedEvents();
  char empty[] = "";
  Write(empty);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(GetUnitProperty(MainWindow, BirthYearEdit, TextProperty, WholeValue), 0u)
      << "no text for an empty box";
  EXPECT_EQ(qvtest::RecordedEvents(), (Events{{EventContentChanged, {}}}));
  EXPECT_EQ(GetFocus(), box_);
  EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));

  qvtest::ClearRecordedEvents();
  {
    std::string given = "12a 4567";
    // Eight bytes go into a box limited to four: the limit and the filter bind the user's input
    // and not the program's writing.
    Write(given.c_str());
    given.assign(given.size(), 'x');  // the box holds a copy of its own
  }
  EXPECT_EQ(Text(), "12a 4567") << "neither filtered, nor cut, nor rewritten";
  // A null text empties the box just as an empty one does, and counts as a change.
  Write(nullptr);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(qvtest::CountRecorded(EventContentChanged), 2);
  EXPECT_EQ(qvtest::RecordedEvents().size(), 2u);
}

TEST_F(EditBoxTest, GainingTheFocusRaisesGotFocusAndLosingItAnUnchangedTextOnlyLostFocus) {
  qvtest::TypeText(L"1990");
  qvtest::ClearRecordedEvents();
  // Moves the focus directly, without Tab, so the lost-focus handling is seen to follow from the
  // focus itself and not from the key.
  SetFocus(other_);
  qvtest::Settle(window_);
  FocusBox();
  EXPECT_EQ(qvtest::RecordedEventsWithoutMoves(),
            (Events{{EventLostFocus, {}}, {EventGotFocus, {}}}));
  EXPECT_EQ(Text(), "1990");
}

TEST_F(EditBoxTest, EverySettingIsAPropertyUnderItsNumber) {
  const struct {
    int32_t number;
    uint64_t value;
  } stored[] = {{9, 0},  {10, 0x00FFFFFF}, {11, 0x00FF8800}, {13, 1},    {14, 4}, {15, 0},
                {16, 0}, {17, 1},          {18, 7},          {19, 0x2A}, {20, 0}, {21, 0},
                {22, 0}, {23, 100},        {24, 0},          {25, 0},    {27, 0}, {28, 0}};
  for (const auto& p : stored)
    EXPECT_EQ(GetUnitProperty(MainWindow, BirthYearEdit, p.number, WholeValue), p.value)
        << p.number;

  Write("1990");
  // Of "1990" this selects "99". Property 24 gives the start, 25 the length and not the end, and
  // 26 the selected text.
  SendMessageW(box_, EM_SETSEL, 1, 3);
  char* selected = PayloadToText(
      static_cast<uint32_t>(GetUnitProperty(MainWindow, BirthYearEdit, 26, WholeValue)));
  ASSERT_TRUE(selected);
  EXPECT_STREQ(selected, "99");
  // Reading the selected text hands over a block that the caller has to free.
  FreeMemory(selected);
  EXPECT_EQ(GetUnitProperty(MainWindow, BirthYearEdit, 24, WholeValue), 1u);
  EXPECT_EQ(GetUnitProperty(MainWindow, BirthYearEdit, 25, WholeValue), 2u);
  qvtest::ClearRecordedEvents();
  // Writing property 26 replaces the selection: the 5 takes the place of "99" between 1 and 0,
  // with one change event.
  SetUnitProperty(MainWindow, BirthYearEdit, 26, WholeValue, TextToPayload("5"), 0);
  EXPECT_EQ(Text(), "150");
  EXPECT_EQ(qvtest::RecordedEvents(), (Events{{EventContentChanged, {}}}));

  SetUnitProperty(MainWindow, BirthYearEdit, 11, WholeValue, RGB(255, 0, 0), 0);
  qvtest::Settle(window_);
  RECT r;
  GetWindowRect(box_, &r);
  // Row 0 lies in the upper band and row 32 in the middle of the strip, and column 3 is clear of
  // the centred digits. Checking both shows that the two areas are repainted in the new colour.
  EXPECT_EQ(qvtest::ScreenPixel(r.left + 3, r.top), RGB(255, 0, 0)) << "the band";
  EXPECT_EQ(qvtest::ScreenPixel(r.left + 3, r.top + 32), RGB(255, 0, 0)) << "the strip";
}

// The whole program's start-up with a box whose settings are too new.
TEST(EditBoxLoad, ASettingsRecordOfVersionThreeFailsTheLoadWithTheReport) {
  // A plain TEST, since the load is meant to end the program: it runs as a separate executable
  // whose report is compared, and this process goes on. The L"" before the macro makes the joined
  // literal wide.
  EXPECT_TRUE(qvtest::EndsWithFatalReport(
      L"" EDITBOX_FIXTURE_EXE, qvtest::FatalReportLines("载入启动窗口失败", "1375797249, 0",
                                                        qvtest::WindowTagLines("", ""))));
}

// The Font property crosses as a new block of the LOGFONT's 60 bytes, with its count; writing one
// makes the font by the unit font rule and lays the box out for it.
TEST_F(EditBoxTest, TheFontPropertyGivesTheStoredLogFontAndAWrittenOneIsMadeAndLaidOut) {
  // The value packs two halves: the low 32 bits name the block and the high 32 give its size. The
  // bytes are copied out before the block is freed, and the returned flag tells whether there was
  // a block at all.
  auto readFont = [] {
    LOGFONTA font{};
    const uint64_t value = GetUnitProperty(MainWindow, BirthYearEdit, 12, WholeValue);
    const uint32_t block = static_cast<uint32_t>(value);
    EXPECT_EQ(value >> 32, block ? sizeof(LOGFONTA) : 0u) << "a block carries its byte count";
    char* bytes = PayloadToText(block);
    if (bytes) std::copy_n(bytes, sizeof font, reinterpret_cast<char*>(&font));
    FreeMemory(bytes);
    return std::make_pair(block != 0, font);
  };
  auto shownFont = [this] {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
  };
  // Checks one layout for both cases: a box that keeps its height centres the line, and a box that
  // grew has just an edge's height above and below it.
  auto expectStripOfOneLine = [this](int boxHeight) {
    const int line = LineHeightOf(box_);
    const RECT strip = ClientInWindow(box_);
    EXPECT_EQ(strip.top, (boxHeight - line) / 2);
    EXPECT_EQ(strip.bottom - strip.top, line);
    RECT r;
    GetWindowRect(box_, &r);
    EXPECT_EQ(r.bottom - r.top, boxHeight);
    EXPECT_EQ(r.right - r.left, 264);
  };

  // The baseline for the block count, compared again after the first read and at the very end, so
  // a block left behind by a read or a write would show.
  const int64_t liveBlocks = qv::GetMemoryStats().liveBlocks;
  const auto stored = readFont();
  ASSERT_TRUE(stored.first);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, liveBlocks) << "the block is the caller's to free";
  const LOGFONTA& f = stored.second;
  EXPECT_EQ(f.lfHeight, -48);
  EXPECT_EQ(f.lfWeight, FW_NORMAL);
  EXPECT_EQ(f.lfCharSet, GB2312_CHARSET) << "as stored, not as made";
  EXPECT_EQ(f.lfOutPrecision, OUT_STROKE_PRECIS);
  EXPECT_EQ(f.lfClipPrecision, CLIP_STROKE_PRECIS);
  EXPECT_EQ(f.lfQuality, DRAFT_QUALITY);
  EXPECT_EQ(f.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  EXPECT_STREQ(f.lfFaceName, "\xBA\xDA\xCC\xE5");  // SimHei in code page 936

  LOGFONTA bold = f;
  bold.lfHeight = -24;
  bold.lfWeight = FW_BOLD;
  // A new font replaces the old one, so the number of GDI objects has to come out the same.
  const long gdiObjects = qvtest::GdiObjectCount();
  SetUnitProperty(MainWindow, BirthYearEdit, 12, WholeValue,
                  TextToPayload(reinterpret_cast<const char*>(&bold)), sizeof bold);
  // Height, weight and face come from the written record, while character set, quality and pitch
  // are set by the rule, whatever the record says.
  const LOGFONTW made = shownFont();
  EXPECT_EQ(made.lfHeight, -24);
  EXPECT_EQ(made.lfWeight, FW_BOLD);
  EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(made.lfQuality, PROOF_QUALITY);
  EXPECT_EQ(made.lfPitchAndFamily, DEFAULT_PITCH | FF_DONTCARE);
  EXPECT_EQ(std::wstring(made.lfFaceName), L"\x9ED1\x4F53");
  EXPECT_LT(LineHeightOf(box_), 40);
  expectStripOfOneLine(64);
  EXPECT_EQ(qvtest::GdiObjectCount(), gdiObjects) << "the old font is gone";
  const auto readBack = readFont();
  ASSERT_TRUE(readBack.first);
  const char* const boldBytes = reinterpret_cast<const char*>(&bold);
  // Compares all the bytes, which shows that the property gives back the record as written and not
  // the one the font was made from.
  EXPECT_TRUE(std::equal(boldBytes, boldBytes + sizeof bold,
                         reinterpret_cast<const char*>(&readBack.second)));

  // Writing no record takes the font away: the box falls back to the stock GUI font and is laid
  // out again for it.
  SetUnitProperty(MainWindow, BirthYearEdit, 12, WholeValue, 0, 0);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box_, WM_GETFONT, 0, 0)),
            static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  expectStripOfOneLine(64);
  EXPECT_FALSE(readFont().first) << "no LOGFONT, no block";

  LOGFONTA tall = f;
  tall.lfHeight = -90;
  SetUnitProperty(MainWindow, BirthYearEdit, 12, WholeValue,
                  TextToPayload(reinterpret_cast<const char*>(&tall)), sizeof tall);
  const int line = LineHeightOf(box_);
  ASSERT_GT(line + 2 * GetSystemMetrics(SM_CYEDGE), 64);
  // A line too tall for 64 makes the box grow: with a line of 90 and edges of 2 it becomes 94 high
  // and its strip begins at 2.
  expectStripOfOneLine(line + 2 * GetSystemMetrics(SM_CYEDGE));
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, liveBlocks);
}

}  // namespace
