// The picture button and the three transparent labels of the real main window, as the user sees
// them on the screen.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_test.h"
#include "main_window_test.h"
#include "picture.h"
#include "quorvel/platform.h"
#include "screen_areas.h"
#include "text_codec.h"
#include "ui/window_ids.h"

namespace {

using qvtest::Capture;
using qvtest::CaptureScreen;

constexpr COLORREF kRed = RGB(255, 0, 0);

// The tests name positions in client coordinates, while captures are indexed by screen
// coordinates; these helpers convert between the two wherever the window happens to stand.
class MainWindowUnits : public qvtest::ShownMainWindowTest {
 protected:
  // A block of the client area, given in client coordinates, on the screen.
  RECT ClientBlock(int left, int top, int right, int bottom) const {
    RECT client;
    GetClientRect(window_, &client);
    RECT r{left, top, right, bottom};
    // Cut to the client area, so that a block given too large does not take in the frame or what
    // lies beside the window.
    IntersectRect(&r, &r, &client);
    return qvtest::ClientToScreenRect(window_, r);
  }
  RECT Client() const {
    RECT client;
    GetClientRect(window_, &client);
    return qvtest::ClientToScreenRect(window_, client);
  }
  POINT ToScreen(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(window_, &p);
    return p;
  }
};

// --- the button ------------------------------------------------------------------------------

TEST_F(MainWindowUnits, ButtonIsAPlainPushButtonShowingItsPictureInPlaceOfTheCaption) {
  HWND button = qvtest::UnitHandle(CalculateButton);
  ASSERT_TRUE(button);
  wchar_t className[32] = {};
  GetClassNameW(button, className, 32);
  EXPECT_EQ(_wcsicmp(className, L"Button"), 0);
  const LONG style = GetWindowLongW(button, GWL_STYLE);
  const LONG expected = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | BS_MULTILINE |
                        BS_BITMAP | BS_CENTER | BS_VCENTER;
  // Just the listed bits are required; further style bits do not fail the test.
  EXPECT_EQ(style & expected, expected);
  // The button type is a number held in the low bits, not a set of flags, and BS_PUSHBUTTON is 0,
  // so it needs a comparison of the whole field.
  EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(button, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
  EXPECT_EQ(qv::WindowTextGbk(button), "计算");
  EXPECT_EQ(qvtest::ReadText(CalculateButton), "计算");

  HBITMAP image = reinterpret_cast<HBITMAP>(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  ASSERT_TRUE(image);
  BITMAP bm{};
  ASSERT_TRUE(GetObjectW(image, sizeof bm, &bm));
  EXPECT_EQ(bm.bmWidth, 65);
  EXPECT_EQ(bm.bmHeight, 65);  // one more than the button: the bottom row is cut

  HFONT font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  ASSERT_TRUE(font);
  // Were the stock font in use, the size and face checks below would be looking at a font nobody
  // chose for this button.
  ASSERT_NE(font, GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW lf{};
  ASSERT_TRUE(GetObjectW(font, sizeof lf, &lf));
  // A negative height asks for a character height of 24 units, without the internal leading.
  EXPECT_EQ(lf.lfHeight, -24);
  EXPECT_EQ(qv::GbkFromWide(lf.lfFaceName), "黑体");
}

TEST_F(MainWindowUnits, ButtonFaceShowsThePictureAtItsOwnSizeCentred) {
  qv::DecodedPicture picture;
  // The empty wide literal in front joins with the macro's string and makes the path wide.
  ASSERT_TRUE(qv::DecodePicture(qvtest::ReadFileBytes(L"" QV_BUTTON_PICTURE), &picture));
  ASSERT_EQ(picture.width, 65);
  ASSERT_EQ(picture.height, 65);
  // Reads the picture file's pixel as a COLORREF; the decoded bytes are in the order blue, green,
  // red.
  auto pictureAt = [&](int x, int y) {
    const uint8_t* p = &picture.pixels[static_cast<size_t>(y) * picture.stride() + x * 3];
    return RGB(p[2], p[1], p[0]);
  };

  HWND button = qvtest::UnitHandle(CalculateButton);
  RECT client;
  GetClientRect(button, &client);
  ASSERT_EQ(client.right, 65);
  ASSERT_EQ(client.bottom, 64);
  const Capture face = Shown(qvtest::ClientToScreenRect(button, client));

  // Centred: across, (65 - 65) / 2 = 0; up and down, (64 - 65) / 2 rounds to 0 or -1. Sample
  // points over the middle of the face show the picture's pixels there, the frame aside.
  auto matchesAt = [&](int offsetY) {
    // The points 12, 16, ... 52 are 11 in each direction, 121 in all. With offset -1, row 12 of
    // the face is compared with row 13 of the picture.
    int matches = 0;
    for (int y = 12; y <= 52; y += 4)
      for (int x = 12; x <= 52; x += 4)
        matches += face.At(face.rect.left + x, face.rect.top + y) == pictureAt(x, y - offsetY);
    return matches;
  };
  // Either rounding of the centring is accepted, but one of them has to match at every sample
  // point.
  EXPECT_EQ(std::max(matchesAt(0), matchesAt(-1)), 11 * 11);
  // Checks the colour apart from the decoder: green must lead red and blue by more than 40, so
  // swapped channels in both pictures would not go unnoticed.
  const COLORREF middle = face.At(face.rect.left + 32, face.rect.top + 32);
  EXPECT_GT(GetGValue(middle), GetRValue(middle) + 40);
  EXPECT_GT(GetGValue(middle), GetBValue(middle) + 40);
}

// --- the labels ------------------------------------------------------------------------------

TEST_F(MainWindowUnits, HintsShowAsRedGlyphsOverTheUntouchedBackground) {
  // One strip over both result labels, captured first with their initial hints and then with both
  // emptied; the difference between the two captures is the ink.
  const RECT strip = ClientBlock(24, 120, 432, 144);
  const Capture hints = Shown(strip);
  qvtest::WriteText(RealAgeLabel, "");
  qvtest::WriteText(NominalAgeLabel, "");
  const Capture background = Shown(strip);
  // Without any ink the loop below would find no wrong pixel and prove nothing.
  ASSERT_FALSE(hints == background);

  const POINT origin = ToScreen(0, 0);
  int redOfReal = 0, redOfNominal = 0, notBlends = 0, realInkPastItsText = 0;
  for (int y = strip.top; y < strip.bottom; ++y)
    for (int x = strip.left; x < strip.right; ++x) {
      const COLORREF shown = hints.At(x, y), beneath = background.At(x, y);
      if (shown == beneath) continue;
      if (!qvtest::IsBlendToward(shown, beneath, kRed)) ++notBlends;
      // Strict enough to leave out the blended edges of glyphs, so the counts stand for solid
      // strokes. Client x 200 divides the two labels' shares.
      const bool pureRed =
          GetRValue(shown) >= 200 && GetGValue(shown) <= 70 && GetBValue(shown) <= 70;
      const int clientX = x - origin.x;
      if (pureRed && clientX < 200) ++redOfReal;
      if (pureRed && clientX >= 200) ++redOfNominal;
      // "双击 清空输入" ends near x 180; nothing is drawn before NominalAgeLabel's text starts.
      if (clientX >= 190 && clientX < 200) ++realInkPastItsText;
    }
  EXPECT_EQ(notBlends, 0) << "pixels other than red glyphs over the background";
  EXPECT_GT(redOfReal, 100);
  EXPECT_GT(redOfNominal, 100);
  EXPECT_EQ(realInkPastItsText, 0);

  // Left aligned: each text starts at its label's left edge, give or take a glyph's side bearing.
  const RECT ink = qvtest::DifferenceBounds(hints, background);
  // The ink's left edge may lie from client x 24 to 28, and its top and bottom must stay within
  // the strip's 120 to 144.
  EXPECT_LE(ink.left - origin.x, 24 + 4);
  EXPECT_GE(ink.left - origin.x, 24);
  EXPECT_GE(ink.top - origin.y, 120);
  EXPECT_LE(ink.bottom - origin.y, 144);
}

// The sum of the three channel differences, from 0 for equal colours to 765 between black and
// white.
int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

// Whether `shown` holds exactly the texts of `present`, each captured alone over `background`:
// no pixel that none of them inks differs from the background, and every pixel that one of them
// inks strongly is still inked. A label paints its text once more from the message loop, so the
// edges of glyphs that were drawn twice blend a little further; the thresholds allow for that.
::testing::AssertionResult ShowsExactly(const Capture& shown, const Capture& background,
                                        std::initializer_list<const Capture*> present) {
  // A pixel is stale when it differs from the background though no present text inks it, and lost
  // when a text inks it by more than 150 but it now stands within 60 of the background. Pure red
  // on white is 510 away, so a solid stroke counts as strong. Pixels with weaker ink are held to
  // neither rule, which leaves the edges free to vary.
  int stale = 0, lost = 0;
  for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
    for (int x = shown.rect.left; x < shown.rect.right; ++x) {
      const COLORREF beneath = background.At(x, y);
      bool inked = false, strong = false;
      for (const Capture* text : present) {
        inked |= text->At(x, y) != beneath;
        strong |= Distance(text->At(x, y), beneath) > 150;
      }
      if (!inked && shown.At(x, y) != beneath) ++stale;
      if (strong && Distance(shown.At(x, y), beneath) <= 60) ++lost;
    }
  if (stale == 0 && lost == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << stale << " pixels of no present text, " << lost << " pixels of a present text lost";
}

TEST_F(MainWindowUnits, RewritingOneResultLabelKeepsTheOthersTextInTheSharedStrip) {
  // This strip is where a long text of RealAgeLabel runs into the area of NominalAgeLabel, so a
  // repaint of one label can damage the other's glyphs.
  const RECT strip = ClientBlock(200, 120, 256, 144);
  const char* const realLong = "实岁： 1234567890";  // reaches past x 200
  const char* const realShort = "实岁： 1";
  const char* const nominal = "虚岁： 12";

  // Three references come first: both labels empty, then each text with the other label empty. The
  // order matters, as each capture relies on the writes before it.
  qvtest::WriteText(RealAgeLabel, "");
  qvtest::WriteText(NominalAgeLabel, "");
  const Capture background = Shown(strip);
  qvtest::WriteText(RealAgeLabel, realLong);
  const Capture realOnly = Shown(strip);
  qvtest::WriteText(RealAgeLabel, "");
  qvtest::WriteText(NominalAgeLabel, nominal);
  const Capture nominalOnly = Shown(strip);
  // If the long text stopped short of the strip, the overlap would not be tested at all.
  ASSERT_FALSE(realOnly == background) << "RealAgeLabel's text does not reach the strip";
  ASSERT_FALSE(nominalOnly == background);

  // NominalAgeLabel still holds its text from the last reference, so both texts must now show
  // together.
  qvtest::WriteText(RealAgeLabel, realLong);
  EXPECT_TRUE(ShowsExactly(Shown(strip), background, {&realOnly, &nominalOnly}))
      << "writing RealAgeLabel";
  qvtest::WriteText(NominalAgeLabel, nominal);
  EXPECT_TRUE(ShowsExactly(Shown(strip), background, {&realOnly, &nominalOnly}))
      << "rewriting NominalAgeLabel";
  // The short text ends before the strip. Digits left over from the long one would count as stale,
  // and damage to the neighbour as lost.
  qvtest::WriteText(RealAgeLabel, realShort);
  EXPECT_TRUE(ShowsExactly(Shown(strip), background, {&nominalOnly})) << "shortening RealAgeLabel";
  // The long text is put back first, so that erasing NominalAgeLabel has something of the other
  // label's to spare.
  qvtest::WriteText(RealAgeLabel, realLong);
  qvtest::WriteText(NominalAgeLabel, "");
  EXPECT_TRUE(ShowsExactly(Shown(strip), background, {&realOnly})) << "emptying NominalAgeLabel";
}

TEST_F(MainWindowUnits, EmptyTextsLeaveNothingButTheWindowBackground) {
  const RECT band = ClientBlock(0, 120, 380, 144);
  const Capture hints = Shown(band);
  HWND real = qvtest::UnitHandle(RealAgeLabel), nominal = qvtest::UnitHandle(NominalAgeLabel);
  // Hiding the labels gives a reference in which they take no part, unlike a capture with empty
  // texts, which could contain a fault of the labels' own painting.
  ShowWindow(real, SW_HIDE);
  ShowWindow(nominal, SW_HIDE);
  const Capture windowAlone = Shown(band);
  // SW_SHOWNA shows them without activating anything. The hints must come back pixel for pixel
  // before the labels are emptied.
  ShowWindow(real, SW_SHOWNA);
  ShowWindow(nominal, SW_SHOWNA);
  EXPECT_TRUE(Shown(band) == hints);
  // Makes sure the hints were visible; otherwise the comparison after emptying would hold
  // trivially.
  ASSERT_FALSE(hints == windowAlone);

  qvtest::WriteText(RealAgeLabel, "");
  qvtest::WriteText(NominalAgeLabel, "");
  EXPECT_TRUE(Shown(band) == windowAlone);
  EXPECT_EQ(qvtest::ReadText(RealAgeLabel), "");
  EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), "");
}

struct WriteCase {
  UnitId label;
  const char* text;
};

class CaptionWrite : public MainWindowUnits, public ::testing::WithParamInterface<WriteCase> {};

// Captures the whole client area before and after one write and sorts each changed pixel by
// whether it lies in the label's rectangle.
TEST_P(CaptionWrite, ChangesNoPixelOutsideTheLabel) {
  const WriteCase& c = GetParam();
  const RECT client = Client();
  RECT label, edit;
  GetWindowRect(qvtest::UnitHandle(c.label), &label);
  GetWindowRect(qvtest::UnitHandle(BirthYearEdit), &edit);  // its caret blinks
  const Capture before = Shown(client);
  qvtest::WriteText(c.label, c.text);
  const Capture after = Shown(client);

  int changedOutside = 0, changedInside = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < client.right; ++x) {
      const POINT p{x, y};
      // Skipped altogether, so a caret that blinked between the captures is not taken for a change
      // made by the write.
      if (PtInRect(&edit, p)) continue;
      const bool changed = before.At(x, y) != after.At(x, y);
      if (PtInRect(&label, p))
        changedInside += changed;
      else
        changedOutside += changed;
    }
  EXPECT_EQ(changedOutside, 0);
  // A write that drew nothing would pass the check above, so some change inside is required.
  EXPECT_GT(changedInside, 0);
}

// The last case writes an empty text, which covers erasing as well as drawing.
INSTANTIATE_TEST_SUITE_P(Labels, CaptionWrite,
                         ::testing::Values(WriteCase{RealAgeLabel, "实岁： 30"},
                                           WriteCase{NominalAgeLabel, "虚岁： 31"},
                                           WriteCase{ClockLabel, "电脑时间：1999"},
                                           WriteCase{RealAgeLabel, ""}));

TEST_F(MainWindowUnits, TenThousandCaptionWritesLeaveNoGdiOrUserObjectBehind) {
  const char* const texts[] = {"实岁： 30", "", "虚岁： 31", "实岁： 1234567890"};
  auto writeMany = [&](int count) {
    for (int i = 0; i < count; ++i) {
      // Even turns write entries 0 and 2 to RealAgeLabel, odd turns entries 1 and 3 to
      // NominalAgeLabel. Each label thus alternates between two different texts, and no write in
      // the long run repeats what its label already holds.
      qvtest::WriteText(i % 2 ? NominalAgeLabel : RealAgeLabel, texts[i % 4]);
      if (i % 64 == 0) qvtest::PumpPending();  // the labels' own paints from the loop
    }
    // Lets the remaining paints finish, so that the counts are not taken in the middle of one.
    qvtest::Settle(window_);
  };
  writeMany(8);  // whatever the first paints create once
  const long gdi = qvtest::GdiObjectCount(), user = qvtest::UserObjectCount();
  // A count of 0 would mean that counting failed, and the equality below would then say nothing.
  ASSERT_GT(gdi, 0);
  writeMany(10000);
  EXPECT_EQ(qvtest::GdiObjectCount(), gdi);
  EXPECT_EQ(qvtest::UserObjectCount(), user);
}

TEST_F(MainWindowUnits, ReadingACaptionGivesANewCopyOrNoTextWhenEmpty) {
  // Each read hands over a block that the caller must release with FreeMemory.
  Text first = PayloadToText(
      static_cast<uint32_t>(GetUnitProperty(MainWindow, RealAgeLabel, TextProperty, WholeValue)));
  Text second = PayloadToText(
      static_cast<uint32_t>(GetUnitProperty(MainWindow, RealAgeLabel, TextProperty, WholeValue)));
  ASSERT_TRUE(first && second);
  // Compares the two addresses, not the characters: the reads must not share a block.
  EXPECT_NE(first, second);
  EXPECT_STREQ(first, "双击 清空输入");
  EXPECT_STREQ(second, "双击 清空输入");
  FreeMemory(first);
  FreeMemory(second);

  // The label keeps a copy: the caller's text may be changed and released at once.
  Text mine = static_cast<Text>(AllocateMemory(16));
  std::strcpy(mine, "实岁： 5");
  qvtest::WriteText(NominalAgeLabel, mine);
  // In GBK the text is 8 bytes, three characters of two bytes, a space and a digit, so this
  // overwrites it whole and leaves the terminator.
  std::memset(mine, 'X', 8);
  FreeMemory(mine);
  // The text is read through the property and from the window itself, so a copy kept in one place
  // alone would show.
  EXPECT_EQ(qvtest::ReadText(NominalAgeLabel), "实岁： 5");
  EXPECT_EQ(qv::WindowTextGbk(qvtest::UnitHandle(NominalAgeLabel)), "实岁： 5");

  // A null text and an empty one must both read back as 0, which stands for no text.
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    qvtest::WriteText(NominalAgeLabel, empty);
    EXPECT_EQ(GetUnitProperty(MainWindow, NominalAgeLabel, TextProperty, WholeValue), 0u);
  }
}

TEST_F(MainWindowUnits, LabelsAreTransparentChildWindowsThatNeverTakeTheFocus) {
  for (UnitId id : {ClockLabel, RealAgeLabel, NominalAgeLabel}) {
    HWND label = qvtest::UnitHandle(id);
    SCOPED_TRACE(id);
    const LONG style = GetWindowLongW(label, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE),
              WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE);
    EXPECT_EQ(style & WS_TABSTOP, 0);
    EXPECT_TRUE(GetWindowLongW(label, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    const UINT classStyle = static_cast<UINT>(GetClassLongW(label, GCL_STYLE));
    // Class styles belong to the window class, not the window. CS_DBLCLKS is what makes
    // double-click messages arrive at all.
    EXPECT_EQ(classStyle & (CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS),
              static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    // With the null brush, erasing by the class paints nothing, so what lies beneath stays
    // visible.
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(GetClassLongPtrW(label, GCLP_HBRBACKGROUND)),
              GetStockObject(NULL_BRUSH));
  }

  // The focus starts on a known control, so that a label taking it, or merely clearing it, would
  // be seen after each click.
  SetFocus(qvtest::UnitHandle(CalculateButton));
  qvtest::Settle(window_);
  for (POINT at : {ToScreen(60, 132), ToScreen(300, 132), ToScreen(30, 24)}) {
    qvtest::ClickAt(at);
    EXPECT_EQ(GetFocus(), qvtest::UnitHandle(CalculateButton));
  }
  // The clicks moved the real pointer, which outlives this test's window, so it is put back in the
  // corner.
  qvtest::ParkMouse();
}

}  // namespace
