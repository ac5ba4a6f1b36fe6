// A long day at the desk: seeded random input to the real window through the real loop. After
// each input the box holds at most four bytes and the captions agree with a small model of the
// handlers' rules; nothing crashes or hangs.
#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "commands.h"
#include "gui_test.h"
#include "keyboard.h"
#include "runtime.h"
#include "text_codec.h"
#include "ui/window_ids.h"

namespace {

constexpr int kYear = 2025;

// The model's own reading of a box text: narrow full-width forms, then the C library's reading
// of a decimal number (d/D as exponent letters). The paste alphabet below avoids the forms in
// which strtod reads more than a decimal number (hex, inf, nan).
int32_t ModelYearOfBirth(const std::string& gbk) {
  std::string narrow;
  for (size_t i = 0; i < gbk.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gbk[i]);
    if (c < 0x80) {
      narrow += (c == 'd' || c == 'D') ? 'e' : static_cast<char>(c);
    } else if (i + 1 < gbk.size()) {
      unsigned char d = static_cast<unsigned char>(gbk[++i]);
      if (c == 0xA3 && d >= 0xA1) {
        char a = static_cast<char>(d - 0x80);
        narrow += (a == 'd' || a == 'D') ? 'e' : a;
      } else if (c == 0xA1 && d == 0xA1) {
        narrow += ' ';
      } else {
        narrow += '#';  // a character that ends any number
      }
    }
  }
  double v = std::strtod(narrow.c_str(), nullptr);
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) return 0;
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
}

std::string Ages(const std::string& box, bool nominal) {
  const int64_t real = static_cast<int64_t>(kYear) - ModelYearOfBirth(box);
  char buffer[64];
  if (nominal)
    std::snprintf(buffer, sizeof buffer, "%.13g",
                  static_cast<double>(static_cast<int32_t>(real)) + 1.0);
  else
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int32_t>(real));
  return std::string(nominal ? "虚岁： " : "实岁： ") + buffer;
}

// The box's rewrite at the loss of the focus, as the model sees it.
std::string ModelNormalized(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i])) ++i;
  long long v = 0;
  bool negative = false, digits = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    digits = true;
    if (v < 100000000000LL) v = v * 10 + (text[i] - '0');
    ++i;
  }
  if (!digits) return "";
  if (negative) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  if (v < -2147483648LL) v = -2147483648LL;
  return v == 0 ? "" : std::to_string(v);
}

void SetShift(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

// The loop's TranslateMessage makes the characters, as for real keys; the release follows once
// the press and its character have been handled, and goes where the focus is then.
void PostKey(HWND to, WORD vk) {
  qvtest::PostKeyDown(to, vk);
  qvtest::Settle(qvtest::MainWindowHandle());
  qvtest::PostKeyUp(GetFocus(), vk);
}

TEST(Soak, RandomInputKeepsTheBoxAndTheCaptionsToTheRules) {
  // The test command splits the inputs into shards that run side by side: QV_SOAK_SHARD=k/n
  // runs the k-th of n shares, from seed k.
  int inputs = std::getenv("QV_SOAK_INPUTS") ? std::atoi(std::getenv("QV_SOAK_INPUTS")) : 200000;
  unsigned seed = 0;
  if (const char* shard = std::getenv("QV_SOAK_SHARD")) {
    int k = 0, n = 0;
    ASSERT_TRUE(std::sscanf(shard, "%d/%d", &k, &n) == 2 && 1 <= k && k <= n) << shard;
    inputs = inputs / n + (k <= inputs % n ? 1 : 0);
    seed = static_cast<unsigned>(k);
  }
  qv::SetClockForTest([] { return int64_t{1750000000}; });  // June 2025
  HWND window = qvtest::LoadMainWindow();
  ASSERT_TRUE(window);
  HWND edit = qvtest::UnitHandle(BirthYearEdit), button = qvtest::UnitHandle(CalculateButton);
  // What the model expects the two labels to show. A key release in the box shows the ages of
  // four bytes and blanks the labels otherwise.
  std::string real = qvtest::ReadText(RealAgeLabel), nominal = qvtest::ReadText(NominalAgeLabel);
  auto releaseShows = [&](const std::string& box) {
    if (box.size() == 4)
      real = Ages(box, false), nominal = Ages(box, true);
    else
      real.clear(), nominal.clear();
  };
  const qv::MemoryStats memoryBefore = qv::GetMemoryStats();

  std::mt19937 random(20261218 + seed);
  const wchar_t typed[] = L"0123456789-0123456789-a=. ";
  const std::wstring pasteAlphabet = L"0123456789-+.eEdDa \x3000\xFF11\xFF19\xFF0E中";
  int failures = 0;
  for (int i = 0; i < inputs && failures < 5; ++i) {
    const std::string before = qvtest::ReadText(BirthYearEdit);
    const bool boxFocused = GetFocus() == edit;
    const unsigned kind = random() % 100;
    std::string what;
    if (kind < 55) {  // typing
      wchar_t c = typed[random() % (sizeof typed / sizeof typed[0] - 1)];
      WORD vk = (c >= L'0' && c <= L'9') ? c
                : c == L'-'              ? VK_OEM_MINUS
                : c == L'a'              ? 'A'
                : c == L'='              ? VK_OEM_PLUS
                : c == L'.'              ? VK_OEM_PERIOD
                                         : VK_SPACE;
      PostKey(GetFocus(), vk);
      what = "type";
      if (!boxFocused && c == L' ') {  // Space on the focused button clicks it
        real = Ages(ModelNormalized(before), false), nominal = Ages(ModelNormalized(before), true);
      } else if (boxFocused) {
        qvtest::Settle(window);
        const std::string after = qvtest::ReadText(BirthYearEdit);
        if (!((c >= L'0' && c <= L'9') || c == L'-') && after != before) {
          ADD_FAILURE() << "input " << i << ": a dropped character changed the box";
          ++failures;
        }
        releaseShows(after);
      }
    } else if (kind < 65) {
      PostKey(GetFocus(), VK_BACK);
      what = "backspace";
      if (boxFocused) {
        qvtest::Settle(window);
        const std::string after = qvtest::ReadText(BirthYearEdit);
        releaseShows(after);
      }
    } else if (kind < 70) {
      PostKey(GetFocus(), VK_DELETE);
      what = "delete";
      if (boxFocused) real.clear(), nominal.clear();
    } else if (kind < 76) {
      PostKey(GetFocus(), VK_RETURN);
      what = "enter";
      if (boxFocused) {
        if (before.size() == 4)
          real = Ages(before, false), nominal = Ages(before, true);
        else
          real.clear(), nominal.clear();
      }
    } else if (kind < 82) {  // Tab or Shift+Tab
      const bool shift = random() % 2;
      SetShift(shift);
      PostKey(GetFocus(), VK_TAB);
      what = "tab";
      qvtest::Settle(window);
      SetShift(false);
      if (!boxFocused) {  // the release lands in the box
        const std::string after = qvtest::ReadText(BirthYearEdit);
        releaseShows(after);
      } else if (qvtest::ReadText(BirthYearEdit) != ModelNormalized(before)) {
        ADD_FAILURE() << "input " << i << ": Tab left "
                      << qvtest::HexBytes(qvtest::ReadText(BirthYearEdit)) << " for "
                      << qvtest::HexBytes(before);
        ++failures;
      }
    } else if (kind < 88) {  // paste
      std::wstring text;
      for (unsigned n = 1 + random() % 5; n > 0; --n)
        text += pasteAlphabet[random() % pasteAlphabet.size()];
      qvtest::PutOnClipboard(text);
      if (boxFocused) PostMessageW(edit, WM_PASTE, 0, 0);
      what = "paste";
    } else if (kind < 94) {  // double-click on the text
      if (boxFocused) {
        PostMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(100, 20));
        PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(100, 20));
      }
      what = "double-click";
    } else {  // the button, clicked
      PostMessageW(button, BM_CLICK, 0, 0);
      what = "click";
      const std::string rewritten = ModelNormalized(before);
      real = Ages(rewritten, false), nominal = Ages(rewritten, true);
    }
    qvtest::Settle(window);

    const std::string box = qvtest::ReadText(BirthYearEdit);
    const std::string shownReal = qvtest::ReadText(RealAgeLabel),
                      shownNominal = qvtest::ReadText(NominalAgeLabel);
    if (box.size() > 4 || shownReal != real || shownNominal != nominal) {
      ADD_FAILURE() << "input " << i << " (" << what << ") on " << qvtest::HexBytes(before)
                    << ": box " << qvtest::HexBytes(box) << ", captions "
                    << qvtest::HexBytes(shownReal) << " / " << qvtest::HexBytes(shownNominal)
                    << ", expected " << qvtest::HexBytes(real) << " / "
                    << qvtest::HexBytes(nominal);
      ++failures;
      real = shownReal, nominal = shownNominal;
    }
  }
  EXPECT_EQ(qv::GetMemoryStats().liveBlocks, memoryBefore.liveBlocks);
  std::printf("%d random inputs from seed %u\n", inputs, seed);
  qv::SetClockForTest(nullptr);
  qvtest::DestroyMainWindow();
}

}  // namespace
