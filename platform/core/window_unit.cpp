#include "window_unit.h"

#include <algorithm>
#include <cwctype>

#include "picture.h"
#include "runtime.h"
#include "text_codec.h"

namespace qv {
namespace {

long g_tilesCopied = 0;

// The owner that keeps a window off the taskbar: never shown, alive as long as the process.
HWND HiddenOwnerWindow() {
  static HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      Runtime::Get().instance(), nullptr);
  return owner;
}

}  // namespace

const wchar_t* const kDefaultWindowClass = L"QuorvelWindow";

void RegisterDefaultWindowClass() {
  WindowObject::RegisterOwnClass(kDefaultWindowClass);
}

bool CaptionMarksMnemonic(const std::wstring& caption, UINT virtualKey) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] == L'&') {
      ++i;
      continue;
    }
    return static_cast<UINT>(std::towupper(caption[i + 1])) == virtualKey;
  }
  return false;
}

long BackgroundTilesCopied() {
  return g_tilesCopied;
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
  if (settings_.positionMode == PositionMode::Centred) {
    Point p = CenteredPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width,
                               height);
    x = p.x;
    y = p.y;
  }
  std::wstring caption = WideFromGbk(settings_.caption);
  std::wstring className = settings_.windowClassName.empty()
                               ? kDefaultWindowClass
                               : WideFromGbk(settings_.windowClassName);
  // A class of the program's own naming behaves as the default one. One that the process knows
  // already is taken as it is, but only a class of the platform's can make this window.
  if (!settings_.windowClassName.empty() && !WindowObject::EnsureOwnClass(className.c_str()))
    return false;
  DWORD style = ws.style;
  // A window without a caption bar must be a popup, or Windows would give it one. A dialog
  // frame alone is one of the two bits of WS_CAPTION: only both together make a caption.
  if ((style & WS_CAPTION) != WS_CAPTION) style |= WS_POPUP;
  HWND owner = settings_.showInTaskbar ? nullptr : HiddenOwnerWindow();
  HWND h = CreateOwnWindow(ws.exStyle, className.c_str(), caption.c_str(), style, x, y, width,
                           height, owner, nullptr);
  if (!h) return false;
  if (h != hwnd()) {
    DestroyWindow(h);  // a system class (or another procedure): not one of our windows
    return false;
  }
  alive_ = true;
  RECT r;
  GetWindowRect(h, &r);
  if (r.right - r.left != width || r.bottom - r.top != height)
    MoveWindow(h, x, y, width, height, FALSE);
  ApplyIcons();
  ApplyShape(width, height);
  if (settings_.alwaysOnTop) ApplyTopmost();
  if (!settings_.movable) {
    HMENU menu = GetSystemMenu(h, FALSE);
    if (menu) DeleteMenu(menu, SC_MOVE, MF_BYCOMMAND);
  }
  return true;
}

void WindowUnit::ApplyIcons() {
  // Both icons come from the one image of the file, at its own size; Windows reduces the small
  // one where it shows it.
  bigIcon_.Reset(CreateIconFromIcoFile(settings_.windowIcon));
  smallIcon_.Reset(bigIcon_.get() ? CreateIconFromIcoFile(settings_.windowIcon) : nullptr);
  if (!bigIcon_.get() || !smallIcon_.get()) {
    // Not shared: a shared icon is one per resource name, whatever size was asked for.
    HINSTANCE inst = Runtime::Get().instance();
    bigIcon_.Reset(static_cast<HICON>(LoadImageW(inst, L"DEFAULT_ICON", IMAGE_ICON, 32, 32, 0)));
    smallIcon_.Reset(static_cast<HICON>(LoadImageW(inst, L"DEFAULT_ICON", IMAGE_ICON, 16, 16, 0)));
  }
  SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
  SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
}

void WindowUnit::ApplyTopmost() {
  SetWindowPos(hwnd(), settings_.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool WindowUnit::GetProperty(int32_t number, int32_t, uint64_t* value) {
  if (std::string* text = WindowSettingText(&settings_, number)) {
    *value = TextToPayload(NewTextOrNone(*text));
    return true;
  }
  if (std::vector<uint8_t>* block = WindowSettingBlock(&settings_, number)) {
    *value = NewBlockValue(*block);
    return true;
  }
  int32_t n = 0;
  if (!GetWindowSettingNumber(settings_, number, &n)) return false;
  *value = static_cast<uint32_t>(n);
  return true;
}

bool WindowUnit::SetProperty(int32_t number, int32_t, uint64_t value) {
  if (std::string* text = WindowSettingText(&settings_, number)) {
    const char* given = PayloadToText(static_cast<uint32_t>(value));
    *text = given ? given : "";
  } else if (std::vector<uint8_t>* block = WindowSettingBlock(&settings_, number)) {
    *block = BlockOfValue(value);
  } else if (!SetWindowSettingNumber(&settings_, number, static_cast<int32_t>(value))) {
    return false;
  }
  ApplySetting(number);
  return true;
}

void WindowUnit::ApplySetting(int32_t number) {
  switch (number) {
    case kWindowCaption: SetWindowTextW(hwnd(), WideFromGbk(settings_.caption).c_str()); return;
    case kWindowBackgroundColor:  // a transparent picture is laid over the colour
    case kWindowBackgroundPicture:
      // Decoded again at the next paint.
      picture_.Reset();
      pictureTried_ = false;
      InvalidateRect(hwnd(), nullptr, FALSE);
      return;
    case kWindowPictureMode: InvalidateRect(hwnd(), nullptr, FALSE); return;
    case kWindowIcon: ApplyIcons(); return;
    case kWindowAlwaysOnTop: ApplyTopmost(); return;
    default: return;
  }
}

void WindowUnit::ApplyShape(int width, int height) {
  OwnedRegion shape;
  switch (settings_.windowShape) {
    case WindowShape::Ellipse: shape.Reset(CreateEllipticRgn(0, 0, width + 1, height + 1)); break;
    case WindowShape::RoundedRectangle:
      shape.Reset(CreateRoundRectRgn(0, 0, width + 1, height + 1, 24, 24));
      break;
    case WindowShape::Ring: {
      shape.Reset(CreateEllipticRgn(0, 0, width + 1, height + 1));
      OwnedRegion hole(
          CreateEllipticRgn(width / 4, height / 4, width - width / 4 + 1, height - height / 4 + 1));
      if (shape && hole) CombineRgn(shape.get(), shape.get(), hole.get(), RGN_DIFF);
      break;
    }
    case WindowShape::Rectangle: return;
  }
  // The window owns its region from here on.
  if (shape && SetWindowRgn(hwnd(), shape.get(), FALSE)) shape.Release();
}

bool WindowUnit::Load() {
  Held held(this);
  return LoadSteps();
}

bool WindowUnit::LoadSteps() {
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
    SetWindowPos(unit->hwnd(), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    above = unit->hwnd();
    units_.push_back(std::move(unit));
  }
  for (auto& unit : units_)
    ShowWindow(unit->hwnd(), unit->record().visible() ? SW_SHOWNA : SW_HIDE);
  eventsHeld_ = false;

  RaiseEvent(EventCreated);
  if (!StillExists()) return true;
  // Whatever placement messages came so far are folded into these two events; from here on a
  // message raises one only when the placement differs from the one they announce.
  NotePlacement();
  placementEventsLive_ = true;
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

void WindowUnit::Release() {
  if (--holds_ > 0 || !windowGone_) return;
  Runtime::Get().WindowGone(windowId_);  // deletes this object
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
  std::stable_sort(cycle.begin(), cycle.end(),
                   [](Unit* a, Unit* b) { return a->record().tabOrder < b->record().tabOrder; });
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
  if (at == cycle.size())
    next = forward ? 0 : cycle.size() - 1;
  else
    next = forward ? (at + 1) % cycle.size() : (at + cycle.size() - 1) % cycle.size();
  FocusUnit(cycle[next]);
}

bool WindowUnit::PreTranslateKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const UINT vk = static_cast<UINT>(msg.wParam);
  // The window takes only these keys and Alt with a letter or digit: any other key goes on
  // without a look at the keyboard state, and a letter or digit typed without Alt without a look
  // at the focus (under Wine each look is a round trip to the server).
  const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
  if (!letterOrDigit && vk != VK_TAB && vk != VK_ESCAPE && vk != VK_RETURN && vk != VK_F1)
    return false;
  const int32_t keys = CurrentKeyState();
  const bool ctrl = keys & KeyStateCtrl, shift = keys & KeyStateShift, alt = keys & KeyStateAlt;
  if (letterOrDigit && !(alt && !ctrl && !shift)) return false;
  Unit* focused = Unit::FromWindow(GetFocus());
  if (focused && (focused->window() != this || focused == this)) focused = nullptr;
  if (focused && focused->ClaimsKey(vk)) return false;

  if (vk == VK_TAB && !ctrl && !alt) {
    MoveFocus(!shift);
    return true;
  }
  if (alt && !ctrl && !shift) {
    if (!letterOrDigit || !TakeMnemonic(vk)) return false;
    // The system still hears of the key, or the release of Alt would open the window's menu.
    DefWindowProcW(hwnd(), msg.message, msg.wParam, msg.lParam);
    return true;
  }
  if (ctrl || shift || alt) return false;
  switch (vk) {
    case VK_ESCAPE:
      if (!settings_.escCloses) return false;
      // Sent, not posted: the window is gone when the key's handling ends.
      SendMessageW(hwnd(), WM_CLOSE, 0, 0);
      return true;
    case VK_RETURN: return TakeEnter(focused);
    case VK_F1: return TakeHelpKey();
    default:
      // The arrows move within a group of option units; no unit kind here forms one.
      return false;
  }
}

bool WindowUnit::TakeEnter(Unit* focused) {
  if (focused && focused->IsDefaultPushButton() && IsWindowEnabled(focused->hwnd())) {
    focused->Click();
    return true;
  }
  if (settings_.enterMovesFocus) {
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

bool WindowUnit::TakeHelpKey() {
  if (!settings_.f1Help || settings_.helpFile.empty()) return false;
  const std::wstring file = WideFromGbk(settings_.helpFile);
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  const UINT command = settings_.helpContext != 0 ? HELP_CONTEXT : HELP_FINDER;
  WinHelpW(hwnd(), file.c_str(), command, static_cast<ULONG_PTR>(settings_.helpContext));
  return true;
}

bool WindowUnit::TakeMnemonic(UINT vk) {
  for (const auto& u : units_) {
    HWND h = u->hwnd();
    if (!h || !IsWindowVisible(h) || !IsWindowEnabled(h)) continue;
    if (u->TakeMnemonic(vk)) return true;
  }
  return false;
}

LRESULT WindowUnit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;
    case WM_CLOSE: return OnClose();
    case WM_DESTROY: RaiseEvent(EventDestroyed); return 0;
    case WM_NCDESTROY: return OnNcDestroy();
    case WM_ACTIVATE: return OnActivate(wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus();
    case WM_KILLFOCUS: RaiseEvent(EventLostFocus); return 0;
    case WM_MOVE: return OnMove(lParam);
    case WM_SIZE: return OnSize(wParam, lParam);
    case WM_SHOWWINDOW:
      RaiseEvent(wParam ? EventShown : EventHidden);
      return DefaultHandling(message, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(wParam, lParam);
    case WM_NCACTIVATE: return OnNcActivate(wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(wParam, lParam);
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

void WindowUnit::EnsurePicture() {
  if (pictureTried_) return;
  pictureTried_ = true;
  if (settings_.backgroundPicture.empty()) return;
  DecodedPicture decoded;
  if (!DecodePicture(settings_.backgroundPicture, &decoded)) return;
  picture_ = CreateScreenBitmap(decoded, ColorOfSetting(settings_.backgroundColor));
  pictureSize_ = SIZE{decoded.width, decoded.height};
}

void WindowUnit::FillUncovered(HDC dc, const RECT& area, const RECT& covered) {
  OwnedBrush brush(CreateSolidBrush(ColorOfSetting(settings_.backgroundColor)));
  OwnedRegion rest(CreateRectRgnIndirect(&area));
  OwnedRegion picture(CreateRectRgnIndirect(&covered));
  if (!rest || !picture || CombineRgn(rest.get(), rest.get(), picture.get(), RGN_DIFF) == ERROR) {
    FillRect(dc, &area, brush.get());
    return;
  }
  FillRgn(dc, rest.get(), brush.get());
}

void WindowUnit::PaintBackground(HDC dc, const RECT& area) {
  EnsurePicture();
  const RECT nothing{0, 0, 0, 0};
  MemoryDC source(dc);
  if (!picture_ || !source.get()) {
    FillUncovered(dc, area, nothing);
    return;
  }
  ScopedSelect selected(source.get(), picture_.get());
  RECT client;
  GetClientRect(hwnd(), &client);
  const int w = pictureSize_.cx, h = pictureSize_.cy;
  const int cw = client.right, ch = client.bottom;
  RECT meets;
  switch (settings_.pictureMode) {
    case PictureMode::Tiled:
      // Tiles that miss the area are skipped; the paint's clipping trims the others.
      for (int y = 0; y < ch; y += h) {
        for (int x = 0; x < cw; x += w) {
          const RECT tile{x, y, x + w, y + h};
          if (!IntersectRect(&meets, &tile, &area)) continue;
          BitBlt(dc, x, y, w, h, source.get(), 0, 0, SRCCOPY);
          ++g_tilesCopied;
        }
      }
      return;
    case PictureMode::Centred: {
      int dw = w, dh = h;
      if (w > cw || h > ch) {
        const double ratio = std::min(static_cast<double>(cw) / w, static_cast<double>(ch) / h);
        dw = static_cast<int>(w * ratio);
        dh = static_cast<int>(h * ratio);
      }
      const RECT placed{(cw - dw) / 2, (ch - dh) / 2, (cw - dw) / 2 + dw, (ch - dh) / 2 + dh};
      if (IntersectRect(&meets, &placed, &area)) {
        if (dw == w && dh == h) {
          BitBlt(dc, placed.left, placed.top, w, h, source.get(), 0, 0, SRCCOPY);
        } else {
          const int previous = SetStretchBltMode(dc, HALFTONE);
          StretchBlt(dc, placed.left, placed.top, dw, dh, source.get(), 0, 0, w, h, SRCCOPY);
          SetStretchBltMode(dc, previous);
        }
        ++g_tilesCopied;
      }
      FillUncovered(dc, area, placed);
      return;
    }
    case PictureMode::Stretched: {
      const int previous = SetStretchBltMode(dc, HALFTONE);
      StretchBlt(dc, 0, 0, cw, ch, source.get(), 0, 0, w, h, SRCCOPY);
      SetStretchBltMode(dc, previous);
      ++g_tilesCopied;
      return;
    }
    case PictureMode::Once: {
      // Once at the top-left corner (also for a mode the record held that is not known).
      const RECT placed{0, 0, w, h};
      if (IntersectRect(&meets, &placed, &area)) {
        BitBlt(dc, 0, 0, w, h, source.get(), 0, 0, SRCCOPY);
        ++g_tilesCopied;
      }
      FillUncovered(dc, area, placed);
      return;
    }
  }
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

void WindowUnit::NoteFocus() {
  HWND focus = GetFocus();
  if (focus && IsChild(hwnd(), focus)) focusNoted_ = focus;
}

LRESULT WindowUnit::OnActivate(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    NoteFocus();
    RaiseEvent(EventDeactivated);
  } else {
    if (!activatedOnce_) {
      activatedOnce_ = true;
      RaiseEvent(EventFirstActivated);
    }
    RaiseEvent(EventActivated);
  }
  if (!StillExists()) return 0;
  // A unit that holds the focus already keeps it, without losing and regaining it.
  HWND focus = GetFocus();
  if (LOWORD(wParam) != WA_INACTIVE && focus && IsChild(hwnd(), focus)) return 0;
  // DefWindowProc gives the focus to the window itself; OnSetFocus passes it on.
  return DefaultHandling(WM_ACTIVATE, wParam, lParam);
}

LRESULT WindowUnit::OnSetFocus() {
  RaiseEvent(EventGotFocus);
  // A minimised window keeps the focus itself until it is restored.
  if (!StillExists() || IsIconic(hwnd())) return 0;
  HWND target = nullptr;
  if (focusNoted_ && IsWindow(focusNoted_) && IsChild(hwnd(), focusNoted_)) target = focusNoted_;
  if (!target) {
    std::vector<Unit*> cycle = TabCycle();
    if (!cycle.empty()) target = cycle.front()->hwnd();
  }
  if (target) SetFocus(target);
  return 0;
}

void WindowUnit::NotePlacement() {
  // As WM_MOVE and WM_SIZE pack them: the client area's origin on the screen, and its size.
  POINT origin{0, 0};
  ClientToScreen(hwnd(), &origin);
  RECT client;
  GetClientRect(hwnd(), &client);
  lastMove_ = MAKELPARAM(origin.x, origin.y);
  lastSize_ = MAKELPARAM(client.right, client.bottom);
  lastSizeKind_ =
      IsIconic(hwnd()) ? SIZE_MINIMIZED : (IsZoomed(hwnd()) ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

LRESULT WindowUnit::OnMove(LPARAM lParam) {
  const bool moved = lParam != lastMove_;
  lastMove_ = lParam;
  if (placementEventsLive_ && moved) RaiseEvent(EventMoved);
  return 0;
}

LRESULT WindowUnit::OnSize(WPARAM wParam, LPARAM lParam) {
  const bool changed = wParam != lastSizeKind_ || lParam != lastSize_;
  lastSizeKind_ = wParam;
  lastSize_ = lParam;
  if (placementEventsLive_ && changed) RaiseEvent(EventResized);
  return 0;
}

LRESULT WindowUnit::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  // Minimising takes the focus away without a deactivation first in some systems.
  if ((wParam & 0xFFF0) == SC_MINIMIZE) NoteFocus();
  return DefaultHandling(WM_SYSCOMMAND, wParam, lParam);
}

LRESULT WindowUnit::OnNcActivate(WPARAM wParam, LPARAM lParam) {
  if (!wParam && settings_.keepCaptionActive && IsWindowEnabled(hwnd())) wParam = TRUE;
  return DefaultHandling(WM_NCACTIVATE, wParam, lParam);
}

LRESULT WindowUnit::OnNcHitTest(WPARAM wParam, LPARAM lParam) {
  LRESULT hit = DefaultHandling(WM_NCHITTEST, wParam, lParam);
  if (hit == HTCLIENT && settings_.dragAnywhere) hit = HTCAPTION;
  return hit;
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
  return DefaultHandling(WM_NCDESTROY, 0, 0);
}

void WindowUnit::OnWindowGone() {
  // Still inside the message, which holds the object: it goes when the last hold ends.
  windowGone_ = true;
}

}  // namespace qv
