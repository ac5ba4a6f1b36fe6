#include "trans_label.h"

#include <string>
#include <vector>

#include "byte_reader.h"
#include "gdi.h"
#include "text_codec.h"
#include "unit_font.h"

namespace qv {
namespace {

const wchar_t* const kTransLabelClass = L"QuorvelTransLabel";
constexpr int32_t kNewestLabelSettingsVersion = 1;

// The copy drawn before the text: white one pixel down and right; white in place with the text
// itself moved one pixel down and right; black two pixels down and right. Any other stored value
// draws none.
enum class TextEffect { None, WhiteOffset, WhiteBeneath, BlackOffset };
// Any other stored value stands left, or at the top.
enum class Horizontal { Left, Centre, Right };
enum class Vertical { Top, Centre, Bottom };

struct LabelSettings {
  TextEffect textEffect = TextEffect::None;
  uint32_t textColor = RGB(0, 0, 0);
  Horizontal horizontal = Horizontal::Left;
  Vertical vertical = Vertical::Centre;
  bool wordWrap = false;
  std::vector<uint8_t> font;
  std::string caption = "透明标签";
};

template <typename Enum>
Enum FromStored(int32_t stored, int32_t count) {
  return stored >= 0 && stored < count ? static_cast<Enum>(stored) : Enum{};
}

// Reads the record over the defaults; a record without settings keeps every default.
bool ReadLabelSettings(const UnitRecord& record, LabelSettings* out) {
  LabelSettings s;
  if (record.hasSettings) {
    ByteReader in(record.settings.data(), record.settings.size());
    int32_t version = 0, effect = 0, horizontal = 0, vertical = 0, wordWrap = 0;
    if (!in.ReadVersion(kNewestLabelSettingsVersion, &version)) return false;
    if (!(in.ReadI32(&effect) && in.ReadU32(&s.textColor) && in.ReadI32(&horizontal) &&
          in.ReadI32(&vertical) && in.ReadI32(&wordWrap) && in.ReadBlock(&s.font) &&
          in.ReadText(&s.caption)))
      return false;
    s.textEffect = FromStored<TextEffect>(effect, 4);
    s.horizontal = FromStored<Horizontal>(horizontal, 3);
    s.vertical = FromStored<Vertical>(vertical, 3);
    s.wordWrap = wordWrap == 1;
  }
  *out = std::move(s);
  return true;
}

UINT DrawFormat(const LabelSettings& s) {
  UINT format = DT_NOCLIP;
  if (s.horizontal == Horizontal::Centre)
    format |= DT_CENTER;
  else if (s.horizontal == Horizontal::Right)
    format |= DT_RIGHT;
  if (s.wordWrap) return format | DT_WORDBREAK;
  format |= DT_SINGLELINE;
  if (s.vertical == Vertical::Centre)
    format |= DT_VCENTER;
  else if (s.vertical == Vertical::Bottom)
    format |= DT_BOTTOM;
  return format;
}

class TransLabel : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override {
    if (!ReadLabelSettings(record(), &settings_)) return false;
    const UnitRecord& r = record();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (r.disabled()) style |= WS_DISABLED;
    return CreateOwnWindow(WS_EX_TRANSPARENT, kTransLabelClass,
                           WideFromGbk(settings_.caption).c_str(), style, r.left, r.top, r.width,
                           r.height, parent, nullptr) != nullptr;
  }

  bool GetProperty(int32_t number, int32_t, uint64_t* value) override {
    return GetCaptionProperty(number, settings_.caption, value);
  }

  bool SetProperty(int32_t number, int32_t, uint64_t value) override {
    if (!SetCaptionProperty(number, value, &settings_.caption)) return false;
    RepaintBeneath(hwnd());
    return true;
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: return OnPaint();
      case WM_ERASEBKGND: return 1;  // what lies beneath is the background
      case WM_NCPAINT: return 0;     // made without a frame: nothing to draw outside the client
      default: return DefaultHandling(message, wParam, lParam);
    }
  }

 private:
  LRESULT OnPaint() {
    PaintScope paint(hwnd());
    if (settings_.caption.empty()) return 0;
    HDC dc = paint.dc();
    RECT rect;
    GetClientRect(hwnd(), &rect);
    // Made for each paint: the label holds no GDI object between paints.
    OwnedFont font = CreateUnitFont(settings_.font);
    ScopedSelect selected(dc, FontOrDefault(font));
    ScopedBkMode transparent(dc, TRANSPARENT);
    const std::wstring text = WideFromGbk(settings_.caption);
    const UINT format = DrawFormat(settings_);
    DrawEffect(dc, text, &rect, format);
    ScopedTextColor color(dc, settings_.textColor);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    return 0;
  }

  // The copy drawn before the text; the white copy beneath moves the text itself for the drawing
  // after it.
  void DrawEffect(HDC dc, const std::wstring& text, RECT* rect, UINT format) {
    int offset = 0;
    COLORREF color = RGB(255, 255, 255);
    switch (settings_.textEffect) {
      case TextEffect::WhiteOffset: offset = 1; break;
      case TextEffect::WhiteBeneath: offset = 0; break;
      case TextEffect::BlackOffset:
        offset = 2;
        color = RGB(0, 0, 0);
        break;
      case TextEffect::None: return;
    }
    RECT copy = *rect;
    OffsetRect(&copy, offset, offset);
    ScopedTextColor copyColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &copy, format);
    if (settings_.textEffect == TextEffect::WhiteBeneath) OffsetRect(rect, 1, 1);
  }

  LabelSettings settings_;
};

HWND TopLevelAncestor(HWND window) {
  HWND current = window;
  for (;;) {
    HWND parent = GetAncestor(current, GA_PARENT);
    if (!parent || parent == GetDesktopWindow()) return current;
    current = parent;
    if (GetWindowLongW(current, GWL_STYLE) & WS_POPUP) return current;
  }
}

struct ChildWindow {
  HWND window;
  HWND parent;
};

BOOL CALLBACK CollectChildWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<ChildWindow>*>(list)->push_back(
      ChildWindow{window, GetAncestor(window, GA_PARENT)});
  return TRUE;
}

// Appends the visible children of `parent` from the bottom of the z-order to the top, each
// followed by its own visible descendants. `all` lists siblings top first, as EnumChildWindows
// gives them.
void AppendVisibleChildren(const std::vector<ChildWindow>& all, HWND parent,
                           std::vector<HWND>* out) {
  for (size_t i = all.size(); i-- > 0;) {
    if (all[i].parent != parent) continue;
    if (!(GetWindowLongW(all[i].window, GWL_STYLE) & WS_VISIBLE)) continue;
    out->push_back(all[i].window);
    AppendVisibleChildren(all, all[i].window, out);
  }
}

// Every visible window inside `top` at any depth, from the bottom of the z-order to the top,
// each before its own children. The tree comes from one enumeration: walking it with GetWindow
// costs a round trip to the window server for every step under Wine.
void ListVisibleDescendants(HWND top, std::vector<HWND>* out) {
  if (!IsWindowVisible(top)) return;
  std::vector<ChildWindow> all;
  EnumChildWindows(top, CollectChildWindow, reinterpret_cast<LPARAM>(&all));
  AppendVisibleChildren(all, top, out);
}

}  // namespace

void RepaintBeneath(HWND window) {
  HWND top = TopLevelAncestor(window);
  RECT area;
  GetWindowRect(window, &area);
  RECT inTop = area;
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&inTop), 2);
  InvalidateRect(top, &inTop, TRUE);
  UpdateWindow(top);

  // Listed first: a paint may run code that changes the windows.
  std::vector<HWND> windows;
  ListVisibleDescendants(top, &windows);
  for (HWND w : windows) {
    RECT bounds, overlap;
    if (!IsWindow(w) || !GetWindowRect(w, &bounds) || !IntersectRect(&overlap, &bounds, &area))
      continue;
    MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&overlap), 2);
    RedrawWindow(w, &overlap, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASENOW);
  }
  if (IsWindow(window)) InvalidateRect(window, nullptr, FALSE);
}

void RegisterTransLabelClass() {
  WindowObject::RegisterOwnClass(kTransLabelClass);
}

std::unique_ptr<Unit> MakeTransLabel(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<TransLabel>(record, window);
}

}  // namespace qv
