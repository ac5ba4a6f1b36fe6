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

struct LabelSettings {
  int32_t textEffect = 0;
  uint32_t textColor = RGB(0, 0, 0);
  int32_t horizontalAlign = 0;
  int32_t verticalAlign = 1;
  int32_t wordWrap = 0;
  std::vector<uint8_t> font;
  std::string caption = "透明标签";
};

// Reads the record over the defaults; a record without settings keeps every default.
bool ReadLabelSettings(const UnitRecord& record, LabelSettings* out) {
  LabelSettings s;
  if (record.hasSettings) {
    ByteReader in(record.settings.data(), record.settings.size());
    int32_t version = 0;
    if (!in.ReadVersion(kNewestLabelSettingsVersion, &version)) return false;
    if (!(in.ReadI32(&s.textEffect) && in.ReadU32(&s.textColor) && in.ReadI32(&s.horizontalAlign) &&
          in.ReadI32(&s.verticalAlign) && in.ReadI32(&s.wordWrap) && in.ReadBlock(&s.font) &&
          in.ReadText(&s.caption)))
      return false;
  }
  *out = std::move(s);
  return true;
}

UINT DrawFormat(const LabelSettings& s) {
  UINT format = DT_NOCLIP;
  if (s.horizontalAlign == 1)
    format |= DT_CENTER;
  else if (s.horizontalAlign == 2)
    format |= DT_RIGHT;
  if (s.wordWrap == 1) return format | DT_WORDBREAK;
  format |= DT_SINGLELINE;
  if (s.verticalAlign == 1)
    format |= DT_VCENTER;
  else if (s.verticalAlign == 2)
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

  // The copy drawn before the text; effect 2 moves the text itself for the drawing after it.
  void DrawEffect(HDC dc, const std::wstring& text, RECT* rect, UINT format) {
    int offset = 0;
    COLORREF color = RGB(255, 255, 255);
    switch (settings_.textEffect) {
      case 1: offset = 1; break;
      case 2: offset = 0; break;
      case 3:
        offset = 2;
        color = RGB(0, 0, 0);
        break;
      default: return;
    }
    RECT copy = *rect;
    OffsetRect(&copy, offset, offset);
    ScopedTextColor copyColor(dc, color);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &copy, format);
    if (settings_.textEffect == 2) OffsetRect(rect, 1, 1);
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
