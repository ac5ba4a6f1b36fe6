// Text from an input method in the real box under Wine: the box's own input context is driven
// as an input method drives it (a composition is set, then completed), and Wine delivers the
// composition and the commit messages to the box through the real message loop.
#include <windows.h>
#include <imm.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "event_recorder.h"
#include "gui_test.h"
#include "own_definition.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "text_codec.h"
#include "ui/window_ids.h"

extern const unsigned char EditTestTemplateData[];
extern const uint32_t EditTestTemplateSize;
extern const Handler EditTestHandlers[];

namespace {

using namespace qvtest;
using Events = std::vector<RecordedEvent>;

// The year-of-birth box of the recording test window, focused, with an open input context.
class InputMethodTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeWithDefinition(EditTestTemplateData, EditTestTemplateSize, EditTestHandlers);
  }

  void SetUp() override {
    LoadWindow(MainWindow);
    window_ = qvtest::MainWindowHandle();
    box_ = qvtest::UnitHandle(BirthYearEdit);
    ASSERT_TRUE(window_ && box_);
    SetForegroundWindow(window_);
    const TypedValue ref{MainWindow, BirthYearEdit, UnitTypeEditBox};
    CallCommand(CmdSetFocus, 1, &ref);
    qvtest::Settle(window_);
    ASSERT_EQ(GetFocus(), box_);
    context_ = ImmGetContext(box_);
    ASSERT_TRUE(context_);
    ImmSetOpenStatus(context_, TRUE);
    qvtest::Settle(window_);
    ClearRecordedEvents();
  }

  void TearDown() override {
    if (context_) ImmReleaseContext(box_, context_);
    ClearEventResults();
    qvtest::DestroyMainWindow();
    ClearRecordedEvents();
  }

  // What an input method does while the user picks characters: the composition changes.
  void Compose(const std::wstring& text) {
    ASSERT_TRUE(ImmSetCompositionStringW(context_, SCS_SETSTR, const_cast<wchar_t*>(text.c_str()),
                                         static_cast<DWORD>(text.size() * sizeof(wchar_t)), nullptr,
                                         0));
    qvtest::Settle(window_);
  }
  void Finish(DWORD how) {
    ASSERT_TRUE(ImmNotifyIME(context_, NI_COMPOSITIONSTR, how, 0));
    qvtest::Settle(window_);
  }
  void Commit(const std::wstring& text) {
    Compose(text);
    Finish(CPS_COMPLETE);
  }

  void Write(const char* gbk) {
    SetUnitProperty(MainWindow, BirthYearEdit, TextProperty, WholeValue, TextToPayload(gbk), 0);
  }
  void Select(DWORD from, DWORD to) { SendMessageW(box_, EM_SETSEL, from, to); }
  std::string Text() const { return qvtest::ReadText(BirthYearEdit); }
  std::pair<DWORD, DWORD> Selection() const {
    DWORD start = 0, end = 0;
    SendMessageW(box_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }

  HWND window_ = nullptr, box_ = nullptr;
  HIMC context_ = nullptr;
};

TEST_F(InputMethodTest, TheTextBeingComposedNeverStandsInTheBox) {
  const struct {
    const char* before;
    DWORD selectFrom, selectTo;
  } cases[] = {{"", 0, 0}, {"19", 2, 2}, {"1990", 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Write(c.before);
    Select(c.selectFrom, c.selectTo);
    ClearRecordedEvents();
    Compose(L"\x51FA\x751F");  // 出生
    EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes(c.before));
    Compose(
        L"\x51FA\x751F"
        L"12");
    EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes(c.before));
    EXPECT_EQ(Selection(), std::make_pair(c.selectFrom, c.selectTo)) << "the selection stays";
    Finish(CPS_CANCEL);
    EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes(c.before)) << "after a cancel";
    EXPECT_EQ(RecordedEvents(), Events{}) << "composing is neither typing nor a change";
  }
}

// Each committed character is typed: EventChar, the filter, the four-byte limit, the insertion
// with its change note, the caret after it.
TEST_F(InputMethodTest, CommittedTextIsTypedThroughTheFilterAndTheByteLimit) {
  const struct {
    const char* before;
    DWORD selectFrom, selectTo;
    const wchar_t* committed;
    const wchar_t* typed;  // the committed characters that go in, in order
    const char* after;
  } cases[] = {
      {"", 0, 0, L"\x51FA\x751F\x5E74\x4EFD", L"", ""},  // 出生年份: 8 bytes, all refused
      {"", 0, 0, L"1990", L"1990", "1990"},
      {"", 0, 0, L"12", L"12", "12"},  // typed once, not again by the default handling
      {"19", 2, 2, L"9012", L"90", "1990"},
      {"", 0, 0, L"-1a2 3", L"-123", "-123"},
      {"1", 1, 1,
       L"\xFF12\xFF13"
       L"34",
       L"34", "134"},                        // full-width digits are refused
      {"1990", 1, 3, L"88", L"88", "1880"},  // the first one takes the selection
      {"123", 3, 3, L"4+5", L"4", "1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qv::GbkFromWide(c.committed));
    Write(c.before);
    Select(c.selectFrom, c.selectTo);
    ClearRecordedEvents();
    Commit(c.committed);
    EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes(c.after));

    Events expected;
    const std::wstring typed = c.typed;
    size_t next = 0;
    for (const wchar_t* p = c.committed; *p; ++p) {
      expected.push_back({EventChar, {static_cast<int32_t>(*p)}});
      if (next < typed.size() && typed[next] == *p) {
        expected.push_back({EventContentChanged, {}});
        ++next;
      }
    }
    EXPECT_EQ(RecordedEvents(), expected);
    const DWORD caret = c.selectFrom + static_cast<DWORD>(typed.size());
    if (!typed.empty()) EXPECT_EQ(Selection(), std::make_pair(caret, caret));
  }
}

TEST_F(InputMethodTest, ACharacterHandlerDropsOrReplacesCommittedCharactersAsTypedOnes) {
  SetEventResult(EventChar, MakeEventResult('7'));
  Commit(L"\x51FA");
  EXPECT_EQ(Text(), "7");
  SetEventResult(EventChar, MakeEventResult(0));
  Commit(L"12");
  EXPECT_EQ(Text(), "7");
}

// The control can be told to take a commit into itself at once; the box still types it.
TEST_F(InputMethodTest, ACommitStaysFilteredWhenTheControlIsToldToTakeResultsItself) {
  SendMessageW(box_, EM_SETIMESTATUS, EIMES_GETCOMPSTRATONCE, EIMES_GETCOMPSTRATONCE);
  Commit(
      L"\x51FA\x751F"
      L"123456");
  EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes("1234"));
}

// Some input methods hand characters over as WM_UNICHAR, which the control inserts itself.
TEST_F(InputMethodTest, CharactersSentAsUnicodeCodePointsAreTypedToo) {
  EXPECT_EQ(SendMessageW(box_, WM_UNICHAR, UNICODE_NOCHAR, 0), TRUE) << "the box takes them";
  Write("1");
  Select(1, 1);
  ClearRecordedEvents();
  for (WPARAM c : {WPARAM{0x51FA}, WPARAM{'9'}, WPARAM{0x1F600}, WPARAM{'a'}, WPARAM{'-'},
                   WPARAM{'5'}, WPARAM{'6'}})
    SendMessageW(box_, WM_UNICHAR, c, 1);
  EXPECT_EQ(qvtest::HexBytes(Text()), qvtest::HexBytes("19-5"));
  EXPECT_EQ(CountRecorded(EventChar), 8) << "a character beyond 0xFFFF is typed as its two halves";
  EXPECT_EQ(CountRecorded(EventContentChanged), 3);
}

}  // namespace
