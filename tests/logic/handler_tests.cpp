// The program's handlers on the real window: the real bindings of the window definition, real
// key and mouse input through the real message loop, a fixed clock.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/constant_area.h"
#include "child_process.h"
#include "commands.h"
#include "fatal_report.h"
#include "gui_test.h"
#include "logic/handlers.h"
#include "main_window_test.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "text_codec.h"
#include "ui/window_ids.h"

namespace {

constexpr int64_t kMid2025 = 1751371200;       // 1 July 2025 12:00 UTC
constexpr int64_t kFirstDay2026 = 1767290400;  // 1 January 2026 18:00 UTC
constexpr int32_t kYear = 2025;
const char* const kRealMarker = "R-mark";
const char* const kNominalMarker = "N-mark";

// The clock stays replaced until SetClockForTest is called again, so whoever calls this must end
// with SetClockForTest(nullptr), as TearDown does, or the fixed time leaks into later tests.
void UseClock(int64_t seconds) {
  qv::SetClockForTest([seconds] { return seconds; });
}

std::string RealCaption(long long age) {
  return std::string(RealAgePrefix) + std::to_string(age);
}
std::string NominalCaption(long long age) {
  return std::string(NominalAgePrefix) + std::to_string(age);
}

// The main window on a fixed clock.
class AgeHandlers : public qvtest::MainWindowTest {
 protected:
  // The clock has to be fixed before the base class opens the window, because the clock label
  // takes its year then and keeps it.
  void SetUp() override {
    UseClock(kMid2025);
    MainWindowTest::SetUp();
  }
  // Runs in the reverse order of SetUp, so the window is gone before its clock changes.
  void TearDown() override {
    MainWindowTest::TearDown();
    qv::SetClockForTest(nullptr);
  }

  // The nominal age is one more than the real one: for 1990 the labels must end in 35 and 36. This
  // counts from kYear, so it holds only while the clock stands in 2025.
  void ExpectAges(long long birthYear) {
    EXPECT_EQ(qvtest::ReadText(RealAgeLabel), RealCaption(kYear - birthYear));
    EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), NominalCaption(kYear - birthYear + 1));
  }
};

// --- ComputeAges ---------------------------------------------------------------------------

TEST_F(AgeHandlers, ComputeAgesWritesBothCaptionsFromTheBoxTextAndFocusesTheBox) {
  struct Case {
    std::string boxText;
    long long realAge, nominalAge;
  };
  // The year is read as the low 32 bits of the truncated number, taken as signed. 3000000000 does
  // not fit and becomes -1294967296, so the real age is 2025 + 1294967296 = 1294969321.
  const long long birthOf3e9 = 3000000000LL - 4294967296LL;
  // A text without a leading number counts as year 0 and gives 2025 and 2026. Reading stops at the
  // first character that cannot continue the number, so "12-3" is 12. Fractions are dropped toward
  // zero: "19.9" is 19, "-1.5" is -1. Both e and d start an exponent, so "1d3" is 1000. "1e19" is
  // too large for 64 bits and truncates to the smallest int64, whose low half is 0, so it too acts
  // as year 0. The escaped bytes are full-width digits and a full-width space.
  const Case cases[] = {
      {"", 2025, 2026},
      {"1990", 35, 36},
      {"0012", 2013, 2014},
      {"-5", 2030, 2031},
      {"-999", 3024, 3025},
      {"9999", -7974, -7973},
      {"-", 2025, 2026},
      {"----", 2025, 2026},
      {"--12", 2025, 2026},
      {"12-3", 2013, 2014},
      {"2025", 0, 1},
      {"2026", -1, 0},
      {"2030", -5, -4},
      {"\xA3\xB1\xA3\xB9", 2006, 2007},
      {"\xA1\xA1"
       "12",
       2013, 2014},
      {"19.9", 2006, 2007},
      {"-1.5", 2026, 2027},
      {"1d3", 1025, 1026},
      {"1e3", 1025, 1026},
      {"3e9", kYear - birthOf3e9, kYear - birthOf3e9 + 1},
      {"1e19", 2025, 2026},
      {"9e99", 2025, 2026},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(qvtest::HexBytes(c.boxText));
    // The focus starts on the button, so finding it in the box afterwards proves that ComputeAges
    // moved it.
    SetFocus(qvtest::UnitHandle(CalculateButton));
    qvtest::WriteText(BirthYearEdit, c.boxText);
    ComputeAges();
    EXPECT_EQ(qvtest::HexBytes(qvtest::ReadText(RealAgeLabel)),
              qvtest::HexBytes(RealCaption(c.realAge)));
    EXPECT_EQ(qvtest::HexBytes(qvtest::ReadText(NominalAgeLabel)),
              qvtest::HexBytes(NominalCaption(c.nominalAge)));
    EXPECT_EQ(GetFocus(), qvtest::UnitHandle(BirthYearEdit));
    EXPECT_EQ(qvtest::ReadText(BirthYearEdit), c.boxText);  // read, never written
  }
  // The example as the user sees it, byte for byte.
  qvtest::WriteText(BirthYearEdit, "1990");
  ComputeAges();
  EXPECT_EQ(qvtest::ReadText(RealAgeLabel), "实岁： 35");
  EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), "虚岁： 36");
}

// The baseline is taken after one full computation and a settled window, so that anything set up
// once on first use is not counted as a leak. All later counts must equal it exactly.
TEST_F(AgeHandlers, ComputeAgesHoldsNoMemoryOrHandlesAfterManyCalls) {
  qvtest::WriteText(BirthYearEdit, "1990");
  ComputeAges();
  qvtest::Settle(window_);
  const qv::MemoryStats before = qv::GetMemoryStats();
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  const DWORD userBefore = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  for (int i = 0; i < 10000; ++i) {
    ComputeAges();
    if (i % 500 == 0) qvtest::PumpPending();  // the repaints run too
  }
  qvtest::WriteText(BirthYearEdit, "");  // and the path where no box text comes
  for (int i = 0; i < 100; ++i) ComputeAges();
  // Puts back the box text the baseline was measured with, so that the two states can be compared.
  qvtest::WriteText(BirthYearEdit, "1990");
  qvtest::Settle(window_);
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks);
  EXPECT_EQ(qv::GetMemoryStats().liveBytes, before.liveBytes);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), gdiBefore);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS), userBefore);
}

// --- the current-year label --------------------------------------------------------------------

TEST_F(AgeHandlers, TheWindowOpensWithTheClockYearAndTheFocusInTheBox) {
  EXPECT_EQ(GetFocus(), qvtest::UnitHandle(BirthYearEdit));
  const std::string caption = qvtest::ReadText(ClockLabel);
  EXPECT_EQ(caption, std::string(ClockPrefix) + "2025");
  // Ten bytes for the five double-byte characters of the prefix and four for the year.
  EXPECT_EQ(caption.size(), 14u);
}

// The two readings of the clock differ in time: the label's year is fixed when the window opens,
// while ComputeAges asks the clock on each call. With the clock moved to 2026 the ages for 1990
// become 36 and 37, and the label still says 2025.
TEST_F(AgeHandlers, TheClockLabelKeepsItsYearWhileTheAgesFollowTheClock) {
  UseClock(kFirstDay2026);
  qvtest::WriteText(BirthYearEdit, "1990");
  ComputeAges();
  EXPECT_EQ(qvtest::ReadText(RealAgeLabel), RealCaption(36));
  EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), NominalCaption(37));
  EXPECT_EQ(qvtest::ReadText(ClockLabel), std::string(ClockPrefix) + "2025");
}

// Does without the fixture because each case needs a window of its own, opened under its own
// clock.
TEST(ClockLabel, OnlyTheYearOfTheClockCounts) {
  struct Case {
    int64_t utcSeconds;
    const char* year;
  };
  // The instants near a year's end are picked so that the calendar year is the same in every time
  // zone from UTC-12 to UTC+14; the result does not depend on the zone of the test machine.
  const Case cases[] = {
      {1735754400, "2025"},  // 1 January 2025 18:00 UTC
      {1767160800, "2025"},  // 31 December 2025 06:00 UTC
      {1514808000, "2018"},  // 1 January 2018 12:00 UTC
      {2222164800, "2040"},  // past the 32-bit seconds count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const qv::MemoryStats before = qv::GetMemoryStats();
    // Must come before LoadMainWindow, since a later change of the clock no longer reaches the
    // label.
    UseClock(c.utcSeconds);
    qvtest::LoadMainWindow();
    EXPECT_EQ(qvtest::ReadText(ClockLabel), std::string(ClockPrefix) + c.year);
    qvtest::DestroyMainWindow();
    EXPECT_EQ(qv::GetMemoryStats().liveBlocks, before.liveBlocks);
  }
  qv::SetClockForTest(nullptr);
  EXPECT_STREQ(ClockPrefix, "电脑时间：");
}

// --- the input handlers, driven by real keys
// -------------------------------------------------------

enum class Shows { Markers, Empty, Ages };

// What the window must show at one moment. Markers means the labels still hold what Prepare wrote,
// so no handler has touched them; Empty means a handler has blanked both.
struct Expect {
  Shows labels;
  long long birthYear;  // for Ages
  const char* boxText;  // null: not checked
};

using Stroke = qvtest::KeyStroke;

// One scenario: Prepare puts textBefore in the box, the strokes are sent one by one, `held` is
// compared in the middle if checkAfter names a stroke, and `after` is compared once all are sent.
struct KeyRow {
  std::string name;
  const char* textBefore;
  std::vector<Stroke> strokes;
  int checkAfter;  // index of the stroke after which `held` is checked; -1 for none
  Expect held;
  Expect after;
};

// Alt pressed and released alone puts the window into the keyboard mode of its system menu, a
// modal loop of its own; an Esc queued right behind it ends that mode again.
constexpr WORD kAltTap = 0xFFFF;

// All four strokes are queued in one call, so the Esc is already waiting when the release of Alt
// starts the modal loop. The pause then gives that mode time to begin and end before the labels
// are read.
void TapAltAlone() {
  qvtest::SendKeyStrokes({{VK_MENU, false, false},
                          {VK_MENU, true, false},
                          {VK_ESCAPE, false, false},
                          {VK_ESCAPE, true, false}});
  qvtest::SleepPumping(200);
  qvtest::Settle(qvtest::MainWindowHandle());
}

// The extended flag tells apart keys that share a virtual-key code: Enter with it is the numeric
// pad's, and Delete without it is the numeric pad's.
Stroke Down(WORD vk, bool extended = false) {
  return Stroke{vk, false, extended};
}
Stroke Up(WORD vk, bool extended = false) {
  return Stroke{vk, true, extended};
}
std::vector<Stroke> Press(WORD vk, bool extended = false) {
  return {Down(vk, extended), Up(vk, extended)};
}
// The modifier encloses the key, so index 1 is the moment when both are down; the chord rows below
// use it as their checkAfter.
std::vector<Stroke> Chord(WORD modifier, WORD vk, bool extended = false) {
  return {Down(modifier), Down(vk, extended), Up(vk, extended), Up(modifier)};
}

class InputHandlers : public AgeHandlers {
 protected:
  // The markers are written last, so they replace whatever the earlier steps left in the labels,
  // and a later difference comes from the keys under test.
  void Prepare(const char* text) {
    HWND box = qvtest::UnitHandle(BirthYearEdit);
    SetFocus(box);
    qvtest::WriteText(BirthYearEdit, text);
    // An edit control limits a position past its text to the end. The caret must be there for
    // Backspace to take the last digit and for a typed '0' to turn "199" into "1990".
    SendMessageW(box, EM_SETSEL, 0x7FFF, 0x7FFF);  // caret at the end
    qvtest::WriteText(RealAgeLabel, kRealMarker);
    qvtest::WriteText(NominalAgeLabel, kNominalMarker);
    qvtest::Settle(window_);
  }

  void Check(const Expect& e) {
    switch (e.labels) {
      case Shows::Markers:
        EXPECT_EQ(qvtest::ReadText(RealAgeLabel), kRealMarker);
        EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), kNominalMarker);
        break;
      case Shows::Empty:
        EXPECT_EQ(qvtest::ReadText(RealAgeLabel), "");
        EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), "");
        break;
      case Shows::Ages: ExpectAges(e.birthYear); break;
    }
    if (e.boxText) {
      EXPECT_EQ(qvtest::ReadText(BirthYearEdit), e.boxText);
    }
  }
};

// The rows rest on two moments. On the press, Enter computes and Delete empties the box. On the
// release, whichever key it was, a box of exactly four bytes is computed and a shorter one blanks
// both labels. So Enter on "199" shows 1826 and 1827 while held and nothing once released, while
// Shift alone on "1990" shows nothing new until it is let go.
TEST_F(InputHandlers, KeysComputeBlankOrEmptyAsTheyShould) {
  const Expect agesOf1990{Shows::Ages, 1990, "1990"};
  // For a press that must not act on the labels yet; the null leaves the box text unchecked.
  const Expect nothingHeld{Shows::Markers, 0, nullptr};
  const Expect agesOf199{Shows::Ages, 199, "199"}, blankOn199{Shows::Empty, 0, "199"};
  // The two stages of Delete: the press clears the box and leaves the labels alone, then the
  // release finds no text and blanks them.
  const Expect boxEmptied{Shows::Markers, 0, ""}, allEmpty{Shows::Empty, 0, ""};
  const Expect blankOn19{Shows::Empty, 0, "19"};
  std::vector<KeyRow> rows = {
      {"Enter, four bytes", "1990", Press(VK_RETURN), 0, agesOf1990, agesOf1990},
      {"numeric pad Enter", "1990", Press(VK_RETURN, true), 0, agesOf1990, agesOf1990},
      {"Enter, three bytes", "199", Press(VK_RETURN), 0, agesOf199, blankOn199},
      {"Enter, empty box", "", Press(VK_RETURN), 0, {Shows::Ages, 0, ""}, allEmpty},
      {"Delete", "1990", Press(VK_DELETE, true), 0, boxEmptied, allEmpty},
      {"numeric pad Delete (NumLock off)", "1990", Press(VK_DELETE), 0, boxEmptied, allEmpty},
      {"Backspace at the end", "1990", Press(VK_BACK), -1, nothingHeld, {Shows::Empty, 0, "199"}},
      {"the fourth digit", "199", Press('0'), 0, {Shows::Markers, 0, "1990"}, agesOf1990},
      {"a first digit", "", Press('1'), -1, nothingHeld, {Shows::Empty, 0, "1"}},
      {"Shift, four bytes", "1990", Press(VK_SHIFT), 0, nothingHeld, agesOf1990},
      {"Ctrl, four bytes", "1990", Press(VK_CONTROL), 0, nothingHeld, agesOf1990},
      {"Alt, four bytes", "1990", {Down(kAltTap)}, -1, nothingHeld, agesOf1990},
      {"Alt, two bytes", "19", {Down(kAltTap)}, -1, nothingHeld, blankOn19},
      {"Left, four bytes", "1990", Press(VK_LEFT, true), 0, nothingHeld, agesOf1990},
      {"Home, four bytes", "1990", Press(VK_HOME, true), 0, nothingHeld, agesOf1990},
      {"End, four bytes", "1990", Press(VK_END, true), 0, nothingHeld, agesOf1990},
      {"Shift, two bytes", "19", Press(VK_SHIFT), -1, nothingHeld, blankOn19},
      {"Ctrl, two bytes", "19", Press(VK_CONTROL), -1, nothingHeld, blankOn19},
      {"Right, two bytes", "19", Press(VK_RIGHT, true), -1, nothingHeld, blankOn19},
      {"Home, empty", "", Press(VK_HOME, true), -1, nothingHeld, allEmpty},
  };
  // Enter and Delete act the same with any modifier held.
  const std::pair<const char*, WORD> modifiers[] = {
      {"Ctrl", VK_CONTROL}, {"Shift", VK_SHIFT}, {"Alt", VK_MENU}};
  std::vector<std::string> chordNames;
  chordNames.reserve(6);
  // Uses "199" for Enter so that the press and the release leave different labels, and `held` is
  // checked at index 1, with the modifier and the key both down.
  for (const auto& m : modifiers) {
    chordNames.push_back(std::string(m.first) + "+Enter");
    rows.push_back(
        {chordNames.back().c_str(), "199", Chord(m.second, VK_RETURN), 1, agesOf199, blankOn199});
    chordNames.push_back(std::string(m.first) + "+Delete");
    rows.push_back({chordNames.back().c_str(), "1990", Chord(m.second, VK_DELETE, true), 1,
                    boxEmptied, allEmpty});
  }
  for (const KeyRow& row : rows) {
    SCOPED_TRACE(row.name);
    Prepare(row.textBefore);
    for (size_t i = 0; i < row.strokes.size(); ++i) {
      const Stroke& s = row.strokes[i];
      // kAltTap is a mark, not a key: virtual-key codes end at 0xFE. It stands for the whole Alt
      // sequence, which cannot be split into single strokes because of the modal loop.
      if (s.vk == kAltTap)
        TapAltAlone();
      else if (s.up)
        qvtest::KeyUp(s.vk, s.extended);
      else
        qvtest::KeyDown(s.vk, s.extended);
      if (static_cast<int>(i) == row.checkAfter) {
        SCOPED_TRACE("while held");
        Check(row.held);
      }
    }
    Check(row.after);
    // Stops the test if a key has closed the window, since the remaining rows would act on a dead
    // handle.
    ASSERT_TRUE(IsWindow(window_));
    EXPECT_EQ(GetFocus(), qvtest::UnitHandle(BirthYearEdit));
  }
}

// Its character has the code of the Delete key. From four bytes an emptied box would show in
// the labels too; from three, a character let in would make four bytes and show ages.
TEST_F(InputHandlers, AFullStopKeyNeverEmptiesTheBoxAndTypesNothing) {
  struct Case {
    const char* textBefore;
    Expect after;
  };
  const Case cases[] = {
      {"1990", {Shows::Ages, 1990, "1990"}},
      {"199", {Shows::Empty, 0, "199"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textBefore);
    Prepare(c.textBefore);
    // The labels are those of the release: 1990 still has four bytes and is computed, 199 has
    // three and is blanked.
    qvtest::PressKey(VK_OEM_PERIOD);
    Check(c.after);
  }
}

// Prepare is left out on purpose, so the labels still hold their opening text. Shift types
// nothing, which leaves its release as the only cause of the change.
TEST_F(InputHandlers, TheFirstKeyReleaseRemovesTheHints) {
  qvtest::PressKey(VK_SHIFT);
  Check({Shows::Empty, 0, ""});
}

TEST_F(InputHandlers, ADoubleClickEmptiesTheBoxAndLeavesTheLabelsUntilTheNextRelease) {
  Prepare("1990");
  // Replaces the markers with 35 and 36, so the check after the double-click shows that real
  // results survive in the labels while the box is already empty.
  ComputeAges();
  HWND box = qvtest::UnitHandle(BirthYearEdit);
  RECT r;
  GetWindowRect(box, &r);
  qvtest::DoubleClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // The click arrives as input through the message loop, so the box is polled while messages are
  // pumped instead of being read at once.
  EXPECT_TRUE(qvtest::PumpUntil([] { return qvtest::ReadText(BirthYearEdit).empty(); }, 1000));
  Check({Shows::Ages, 1990, ""});
  qvtest::PressKey(VK_SHIFT);
  Check({Shows::Empty, 0, ""});
}

TEST_F(InputHandlers, ATabIntoTheBoxComputesOnItsReleaseAndATabOutOfItDoesNot) {
  Prepare("1990");
  qvtest::PressKey(VK_TAB);  // out of the box: the release reaches the button
  EXPECT_EQ(GetFocus(), qvtest::UnitHandle(CalculateButton));
  Check({Shows::Markers, 0, nullptr});
  qvtest::PressKey(VK_TAB);  // back into the box: its release runs the key-up handler there
  EXPECT_EQ(GetFocus(), qvtest::UnitHandle(BirthYearEdit));
  ExpectAges(1990);
}

// --- a failed allocation in the middle of the computation -------------------------------------

TEST(FailedAllocation, EndsTheComputationWithTheReportAfterTheLabelsWrittenSoFar) {
  // Each scenario runs in a child process, because the report ends the process. The child logs its
  // labels, and the parent compares that log with labelsAtTheReport.
  struct Case {
    const char* scenario;
    const char* message;  // the text store's report for the caption's block
    std::vector<std::string> labelsAtTheReport;
  };
  // The block sizes show which caption failed. The prefix has 7 bytes, so a real age of 9 needs 7
  // + 1 + 1 for the terminator = 9, and a nominal age of 10 needs 7 + 2 + 1 = 10. The real caption
  // is written first, so a failure on the nominal one leaves it in place.
  const Case cases[] = {
      {"real", "分配 9 字节内存失败!", {"real: R-mark", "nominal: N-mark"}},
      {"nominal", "分配 10 字节内存失败!", {"real: 实岁： 9", "nominal: N-mark"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    const std::wstring log = qvtest::TempLogPath(L"qva");
    EXPECT_TRUE(qvtest::EndsWithFatalReport(std::wstring(L"" ALLOC_FIXTURE_EXE L" ") +
                                                qv::WideFromGbk(c.scenario) + L" \"" + log + L"\"",
                                            qvtest::FatalReportLines(c.message, "0, 0")));
    // Neither the rest of the computation nor the exit routine ran.
    EXPECT_EQ(qvtest::ReadLogLines(log), c.labelsAtTheReport);
    DeleteFileW(log.c_str());
  }
}

}  // namespace
