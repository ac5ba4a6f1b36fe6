#include "window_unit.h"

#include <algorithm>

#include "runtime.h"
#include "text_codec.h"

namespace qv {

const wchar_t* const kDefaultWindowClass = L"QuorvelWindow";

void RegisterDefaultWindowClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = WindowObject::ClassProcedure();
  wc.hInstance = Runtime::Get().instance();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kDefaultWindowClass;
  RegisterClassExW(&wc);
}

WindowUnit::WindowUnit(const WindowDefinition& definition)
    : Unit(definition.records.front(), this),
      windowId_(definition.windowId),
      definition_(definition) {}

WindowUnit::~WindowUnit() {
  // Units go first: their windows are children of ours.
  units_.clear();
}

bool WindowUnit::Create(HWND) {
  if (!ReadWindowSettings(record(), &settings_)) return false;
  WindowStyle ws = ComputeWindowStyle(settings_);
  int32_t x = record().left, y = record().top;
  const int32_t width = record().width, height = record().height;
  if (settings_.positionMode == 1) {
    Point p = CenteredPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width,
                               height);
    x = p.x;
    y = p.y;
  }
  std::wstring caption = WideFromGbk(settings_.caption);
  std::wstring className =
      settings_.windowClassName.empty() ? kDefaultWindowClass : WideFromGbk(settings_.windowClassName);
  DWORD style = ws.style;
  // A window without a caption bar must be a popup, or Windows would give it one.
  if (!(style & WS_CAPTION)) style |= WS_POPUP;
  HWND h = CreateOwnWindow(ws.exStyle, className.c_str(), caption.c_str(), style, x, y, width,
                           height, nullptr, nullptr);
  if (!h) return false;
  alive_ = true;
  RECT r;
  GetWindowRect(h, &r);
  if (r.right - r.left != width || r.bottom - r.top != height)
    MoveWindow(h, x, y, width, height, FALSE);
  ApplyIcons();
  if (settings_.alwaysOnTop == 1)
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (settings_.movable == 0) {
    HMENU menu = GetSystemMenu(h, FALSE);
    if (menu) DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
  }
  return true;
}

void WindowUnit::ApplyIcons() {
  // Refined by the picture loader: until then the program's icon resource serves.
  HINSTANCE inst = Runtime::Get().instance();
  HICON big = static_cast<HICON>(LoadImageW(inst, L"DEFAULT_ICON", IMAGE_ICON, 32, 32, LR_SHARED));
  HICON small = static_cast<HICON>(LoadImageW(inst, L"DEFAULT_ICON", IMAGE_ICON, 16, 16, LR_SHARED));
  if (big) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

bool WindowUnit::Load() {
  eventsHeld_ = true;
  if (!Create(nullptr)) return false;
  // Records after the window's own: the first lies on top, each later one beneath it.
  HWND above = HWND_TOP;
  for (size_t i = 1; i < definition_.records.size(); ++i) {
    const UnitRecord& r = definition_.records[i];
    const UnitKind* kind = FindUnitKind(r.typeCode);
    if (!kind || r.typeCode == UnitTypeWindow) return false;
    std::unique_ptr<Unit> unit = kind->make(r, this);
    if (!unit || !unit->Create(hwnd())) return false;
    Runtime::Get().RegisterUnitWindow(unit->hwnd(), unit.get());
    SetWindowPos(unit->hwnd(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = unit->hwnd();
    units_.push_back(std::move(unit));
  }
  for (auto& unit : units_) ShowWindow(unit->hwnd(), unit->record().visible() ? SW_SHOWNA : SW_HIDE);
  eventsHeld_ = false;

  RaiseEvent(EventCreated);
  if (!StillExists()) return true;
  RaiseEvent(EventMoved);
  if (!StillExists()) return true;
  RaiseEvent(EventResized);
  if (!StillExists()) return true;
  if (record().visible()) {
    // Showing activates the window, and its WM_SETFOCUS hands the focus to the noted unit.
    ShowWindow(hwnd(), SW_SHOW);
    if (StillExists() && focusNoted_ && IsWindow(focusNoted_) && GetFocus() != focusNoted_ &&
        GetActiveWindow() == hwnd())
      SetFocus(focusNoted_);
    if (StillExists()) UpdateWindow(hwnd());
  }
  return true;
}

Unit* WindowUnit::FindUnit(UnitId id) const {
  for (const auto& u : units_)
    if (u->id() == id) return u.get();
  return nullptr;
}

Unit* WindowUnit::UnitFromChild(HWND child) const {
  for (const auto& u : units_)
    if (u->hwnd() == child) return u.get();
  return nullptr;
}

std::vector<Unit*> WindowUnit::TabCycle() const {
  std::vector<Unit*> cycle;
  // Later records first among equal tab orders: walk the records backwards, then sort stably.
  for (auto it = units_.rbegin(); it != units_.rend(); ++it)
    if ((*it)->CanTakeFocus()) cycle.push_back(it->get());
  std::stable_sort(cycle.begin(), cycle.end(), [](Unit* a, Unit* b) {
    return a->record().tabOrder < b->record().tabOrder;
  });
  return cycle;
}

void WindowUnit::FocusUnit(Unit* unit) {
  focusNoted_ = unit->hwnd();
  SetFocus(unit->hwnd());
}

void WindowUnit::MoveFocus(bool forward) {
  std::vector<Unit*> cycle = TabCycle();
  if (cycle.empty()) return;
  HWND focus = GetFocus();
  size_t at = cycle.size();
  for (size_t i = 0; i < cycle.size(); ++i)
    if (cycle[i]->hwnd() == focus || IsChild(cycle[i]->hwnd(), focus)) at = i;
  size_t next;
  if (at == cycle.size()) next = forward ? 0 : cycle.size() - 1;
  else next = forward ? (at + 1) % cycle.size() : (at + cycle.size() - 1) % cycle.size();
  FocusUnit(cycle[next]);
}

bool WindowUnit::PreTranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const UINT vk = static_cast<UINT>(msg.wParam);
  const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0,
             alt = GetKeyState(VK_MENU) < 0;
  Unit* focused = Runtime::Get().UnitFromWindow(GetFocus());
  if (focused && focused->window() != this) focused = nullptr;
  if (focused && focused->ClaimsKey(vk)) return false;

  if (vk == VK_TAB && !ctrl && !alt) {
    MoveFocus(!shift);
    return true;
  }
  if (ctrl || shift || alt) return false;
  switch (vk) {
    case VK_ESCAPE:
      if (settings_.escCloses != 1) return false;
      SendMessageW(hwnd(), WM_CLOSE, 0, 0);
      return true;
    case VK_RETURN: {
      if (focused && focused->IsDefaultPushButton() && IsWindowEnabled(focused->hwnd())) {
        focused->Click();
        return true;
      }
      if (settings_.enterMovesFocus == 1) {
        MoveFocus(true);
        return true;
      }
      for (const auto& u : units_) {
        if (u->IsDefaultPushButton() && IsWindowEnabled(u->hwnd())) {
          u->Click();
          return true;
        }
      }
      return false;
    }
    default:
      return false;
  }
}

LRESULT WindowUnit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: return OnClose();
    case WM_DESTROY:
      RaiseEvent(EventDestroyed);
      return 0;
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_ACTIVATE: return OnActivate(wParam);
    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS:
      RaiseEvent(EventLostFocus);
      return 0;
    case WM_MOVE:
      RaiseEvent(EventMoved);
      return 0;
    case WM_SIZE:
      RaiseEvent(EventResized);
      return 0;
    case WM_SHOWWINDOW:
      RaiseEvent(wParam ? EventShown : EventHidden);
      return DefaultHandling(message, wParam, lParam);
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return OnControlColor(message, wParam, lParam);
    default: return DefaultHandling(message, wParam, lParam);
  }
}

LRESULT WindowUnit::OnPaint() {
  PaintScope paint(hwnd());
  const RECT& area = paint.rect();
  if (IsRectEmpty(&area)) return 0;
  PaintBackground(paint.dc(), area);
  return 0;
}

void WindowUnit::PaintBackground(HDC dc, const RECT& area) {
  COLORREF color = settings_.backgroundColor == kSystemButtonFace
                       ? GetSysColor(COLOR_BTNFACE)
                       : static_cast<COLORREF>(settings_.backgroundColor);
  OwnedBrush brush(CreateSolidBrush(color));
  FillRect(dc, &area, brush.get());
}

LRESULT WindowUnit::OnClose() {
  EventResult closing = RaiseEvent(EventClosing);
  if (closing.hasValue && closing.value == 0) return 0;
  if (!StillExists()) return 0;
  EventResult asked = RaiseEvent(EventCloseAsked);
  if (asked.hasValue && asked.value == 0) return 0;
  if (StillExists()) DestroyWindow(hwnd());
  return 0;
}

LRESULT WindowUnit::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd(), focus)) focusNoted_ = focus;
    RaiseEvent(EventDeactivated);
  } else {
    if (!activatedOnce_) {
      activatedOnce_ = true;
      RaiseEvent(EventFirstActivated);
    }
    RaiseEvent(EventActivated);
  }
  // DefWindowProc would give the focus to the window itself; OnSetFocus passes it on.
  return DefaultHandling(WM_ACTIVATE, wParam, 0);
}

LRESULT WindowUnit::OnSetFocus() {
  RaiseEvent(EventGotFocus);
  if (!StillExists()) return 0;
  HWND target = nullptr;
  if (focusNoted_ && IsWindow(focusNoted_) && IsChild(hwnd(), focusNoted_)) target = focusNoted_;
  if (!target) {
    std::vector<Unit*> cycle = TabCycle();
    if (!cycle.empty()) target = cycle.front()->hwnd();
  }
  if (target) SetFocus(target);
  return 0;
}

LRESULT WindowUnit::OnCommand(WPARAM wParam, LPARAM lParam) {
  Unit* unit = UnitFromChild(reinterpret_cast<HWND>(lParam));
  if (unit) unit->OnCommandFromParent(HIWORD(wParam));
  return 0;
}

LRESULT WindowUnit::OnControlColor(UINT message, WPARAM wParam, LPARAM lParam) {
  Unit* unit = UnitFromChild(reinterpret_cast<HWND>(lParam));
  if (unit) {
    HBRUSH brush = unit->ControlColor(reinterpret_cast<HDC>(wParam));
    if (brush) return reinterpret_cast<LRESULT>(brush);
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT WindowUnit::OnNcDestroy() {
  alive_ = false;
  for (auto& u : units_) Runtime::Get().UnregisterUnitWindow(u->hwnd());
  Runtime::Get().UnregisterUnitWindow(hwnd());
  return DefaultHandling(WM_NCDESTROY, 0, 0);
}

void WindowUnit::OnWindowGone() {
  // Deletes this object; nothing of it may be touched afterwards.
  Runtime::Get().WindowGone(windowId_);
}

}  // namespace qv
