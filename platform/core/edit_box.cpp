/*
 * Puts a system EDIT control behind the Unit interface and steps into its messages, so that
 * events, an input filter and a limit in GBK bytes apply before the control acts. Create makes the
 * control and applies font, limit, selection and frame; HandleMessage then picks a handler or the
 * default for each message. Typed, composed and code-point input meet in TypeCharacter, while
 * pasting has its own path. Event handlers may destroy the box, so code that goes on using it
 * checks Raise's result or hwnd() first. A one-line box narrows its client area to one centred
 * line and paints the bands itself.
 */
#include "edit_box.h"

#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edit_box_input.h"
#include "edit_box_settings.h"
#include "gdi.h"
#include "runtime.h"
#include "text_codec.h"
#include "unit_font.h"
#include "window_settings.h"

namespace qv {
namespace {

// A handler swallows the input only by returning a value of 0; returning nothing lets it through.
bool Swallowed(const EventResult& r) {
  return r.hasValue && r.value == 0;
}

// The clipboard, open for the lifetime of the scope.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// A global memory block, locked for the lifetime of the scope.
class GlobalLockScope {
 public:
  // A null block is not locked and reads as null data. The scope never frees the block, since a
  // clipboard handle belongs to the clipboard.
  explicit GlobalLockScope(HANDLE block)
      : block_(block), data_(block ? GlobalLock(block) : nullptr) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(block_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  const void* data() const { return data_; }

 private:
  HANDLE block_;
  void* data_;
};

// The clipboard's Unicode text, or empty when it holds none.
std::wstring ClipboardText(HWND owner) {
  OpenClipboardScope clipboard(owner);
  if (!clipboard.open()) return std::wstring();
  // Destructors run in reverse order, so the block is unlocked before the clipboard closes, and
  // the returned string is a copy made while both are still held.
  GlobalLockScope locked(GetClipboardData(CF_UNICODETEXT));
  const wchar_t* text = static_cast<const wchar_t*>(locked.data());
  return text ? std::wstring(text) : std::wstring();
}

// The characters of a wide text, a surrogate pair counting as one.
std::vector<std::wstring> SplitCharacters(const std::wstring& text) {
  std::vector<std::wstring> out;
  for (size_t i = 0; i < text.size(); ++i) {
    size_t n = 1;
    // A high surrogate forms a pair only with a low one after it: D83D DE00 is one character, and
    // a lone D83D is one as well.
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      n = 2;
    out.push_back(text.substr(i, n));
    i += n - 1;
  }
  return out;
}

// The byte limit is measured in GBK, not in UTF-16 units: "a中" is two units but 3 bytes.
size_t GbkBytes(const std::wstring& text) {
  return GbkFromWide(text).size();
}

// The window's input context, released with it.
class InputContext {
 public:
  explicit InputContext(HWND h) : hwnd_(h), context_(ImmGetContext(h)) {}
  ~InputContext() {
    if (context_) ImmReleaseContext(hwnd_, context_);
  }
  InputContext(const InputContext&) = delete;
  InputContext& operator=(const InputContext&) = delete;

  // The text of the composition just finished, or empty.
  std::wstring Result() const {
    std::wstring text;
    if (!context_) return text;
    // The first call asks only for the size, in bytes: 4 bytes give 2 units. Zero and the negative
    // error codes both read as no text.
    const LONG bytes = ImmGetCompositionStringW(context_, GCS_RESULTSTR, nullptr, 0);
    if (bytes <= 0) return text;
    text.resize(static_cast<size_t>(bytes) / sizeof(wchar_t));
    ImmGetCompositionStringW(context_, GCS_RESULTSTR, &text[0], static_cast<DWORD>(bytes));
    return text;
  }

 private:
  HWND hwnd_;
  HIMC context_;
};

// An EDIT control whose text and selection, once the window exists, are read from the control,
// while settings_ keeps what was stored or last written. Before that the getters answer from
// settings_, with an empty selected text.
class EditBox : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override;
  bool GetProperty(int32_t number, int32_t subIndex, uint64_t* value) override;
  bool SetProperty(int32_t number, int32_t subIndex, uint64_t value) override;
  // An editable multi-line box keeps Enter to break the line. In other boxes the key is left to
  // the window, whose Enter rule can click the default button.
  bool ClaimsKey(UINT virtualKey) const override {
    return virtualKey == VK_RETURN && settings_.multiLine &&
           settings_.inputMode != InputMode::ReadOnly;
  }
  void OnCommandFromParent(WORD notifyCode) override;
  HBRUSH ControlColor(HDC dc) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool oneLine() const { return !settings_.multiLine; }
  bool integerInput() const { return settings_.inputMode == InputMode::Integer; }

  // Raises an event; false when a handler destroyed the box, which must then be left alone.
  bool Raise(int32_t event, std::initializer_list<int32_t> args, EventResult* result = nullptr);

  LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcHitTest(LPARAM lParam);
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBackground(WPARAM wParam);
  LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
  LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
  LRESULT OnImeComposition(WPARAM wParam, LPARAM lParam);
  LRESULT OnUnicodeChar(WPARAM wParam, LPARAM lParam);
  bool TypeCharacter(uint32_t character, LPARAM lParam, LRESULT* result);
  bool TypeCharacters(const std::wstring& units, LPARAM lParam);
  LRESULT OnPaste();
  LRESULT OnMouse(int32_t event, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnWheel(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);

  void ApplyFont();
  void ShowSetting(int32_t number);
  int MeasureLineHeight(HFONT font) const;
  void RecalculateFrame();
  void ApplyFrame();
  void RemakeBrush();
  void ReplaceWholeText(const std::string& gbk);
  void PasteWithinLimit();
  void NormalizeInput();
  void Selection(DWORD* start, DWORD* end) const;
  // 0 means no limit, which a maxLength of 0 or below gives; typing and pasting then skip the byte
  // count.
  size_t byteLimit() const { return settings_.maxLength > 0 ? settings_.maxLength : 0; }

  EditBoxSettings settings_;
  OwnedBrush brush_;
  OwnedFont font_;
  // 0 until a font is measured, which makes OnNcCalcSize leave the client area as the control laid
  // it out.
  int lineHeight_ = 0;
  int changeNotesHeld_ = 0;  // EN_CHANGE raises nothing while a write of our own runs
};

bool EditBox::Create(HWND parent) {
  if (!ReadEditBoxSettings(record(), &settings_)) return false;
  const UnitRecord& r = record();
  const EditBoxStyle style = ComputeEditBoxStyle(settings_, r.tabStop(), r.disabled());
  // Made before the control, as erasing and band painting draw with it as soon as messages arrive.
  RemakeBrush();
  const std::wstring content = WideFromGbk(settings_.content);
  if (!CreateSubclassedControl(style.exStyle, L"EDIT", content.c_str(), style.style, r.left, r.top,
                               r.width, r.height, parent, nullptr))
    return false;
  if (settings_.inputMode == InputMode::Password)
    SendMessageW(hwnd(), EM_SETPASSWORDCHAR, static_cast<WPARAM>(settings_.passwordChar & 0xFF), 0);

  ApplyFont();

  // The control counts UTF-16 units here and not bytes, so this is the coarser of two limits;
  // TypeCharacter and PasteWithinLimit apply the exact one. Content already in the box is not cut.
  SendMessageW(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(byteLimit()), 0);
  // A start of 2 and a length of 3 select positions 2 up to 5.
  SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(settings_.selectionStart),
               static_cast<LPARAM>(settings_.selectionStart + settings_.selectionLength));
  SendMessageW(hwnd(), EM_SCROLLCARET, 0, 0);
  ApplyFrame();
  return true;
}

// The font of the Font setting; a one-line box grows to hold one line of it, and the strip is
// laid out again for its line height.
void EditBox::ApplyFont() {
  OwnedFont made = CreateUnitFont(settings_.font);
  HFONT font = FontOrDefault(made);
  // Measured first, because the resize and the frame change below send WM_NCCALCSIZE, which uses
  // lineHeight_.
  lineHeight_ = MeasureLineHeight(font);
  RECT box;
  GetWindowRect(hwnd(), &box);
  const int width = box.right - box.left, height = box.bottom - box.top;
  // A line of 16 with edges of 2 needs 20, so a one-line box 18 high grows to 20; a taller box
  // keeps its height, even when the font gets smaller.
  const int minimumHeight = lineHeight_ + 2 * GetSystemMetrics(SM_CYEDGE);
  if (oneLine() && height < minimumHeight)
    SetWindowPos(hwnd(), nullptr, 0, 0, width, minimumHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  font_ = std::move(made);  // the control has let go of the old one
  if (oneLine()) RecalculateFrame();
}

int EditBox::MeasureLineHeight(HFONT font) const {
  WindowDC dc(hwnd());
  if (!dc.get()) return 0;
  ScopedSelect select(dc.get(), font);
  SIZE extent{};
  GetTextExtentPoint32W(dc.get(), L"0", 1, &extent);
  return extent.cy;
}

// Neither moves nor resizes: SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE all the same, so
// the strip and the frame are worked out again.
void EditBox::RecalculateFrame() {
  SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void EditBox::ApplyFrame() {
  const EditBoxStyle frame = EditBoxFrame(settings_.editBorder);
  LONG style = GetWindowLongW(hwnd(), GWL_STYLE);
  LONG exStyle = GetWindowLongW(hwnd(), GWL_EXSTYLE);
  // Only the frame bits are replaced; the other style bits of the running control stay. The system
  // keeps using the old frame until RecalculateFrame announces the change.
  style = (style & ~static_cast<LONG>(kEditBoxFrameBits.style)) | static_cast<LONG>(frame.style);
  exStyle =
      (exStyle & ~static_cast<LONG>(kEditBoxFrameBits.exStyle)) | static_cast<LONG>(frame.exStyle);
  SetWindowLongW(hwnd(), GWL_STYLE, style);
  SetWindowLongW(hwnd(), GWL_EXSTYLE, exStyle);
  RecalculateFrame();
}

void EditBox::RemakeBrush() {
  brush_.Reset(CreateSolidBrush(ColorOfSetting(settings_.backgroundColor)));
}

void EditBox::Selection(DWORD* start, DWORD* end) const {
  DWORD s = 0, e = 0;
  // The positions come through the pointers because the return value packs them into 16 bits each
  // and fails beyond 65535.
  SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  if (e < s) std::swap(s, e);
  *start = s;
  *end = e;
}

// RaiseEvent can run code that closes the window, so hwnd() is read after it; result is filled in
// either case.
bool EditBox::Raise(int32_t event, std::initializer_list<int32_t> args, EventResult* result) {
  EventResult r = RaiseEvent(event, args);
  if (result) *result = r;
  return hwnd() != nullptr;
}

// --- Properties ---------------------------------------------------------------------------

bool EditBox::GetProperty(int32_t number, int32_t, uint64_t* value) {
  auto text = [value](const std::string& bytes) {
    *value = TextToPayload(NewTextOrNone(bytes));
    return true;
  };
  // Going through uint32_t keeps the upper half of the value clear: -1 becomes 0x00000000FFFFFFFF.
  auto whole = [value](int32_t v) {
    *value = static_cast<uint32_t>(v);
    return true;
  };
  switch (number) {
    case kEditContent: return text(hwnd() ? WindowTextGbk(hwnd()) : settings_.content);
    case kEditSelectedText: {
      if (!hwnd()) return text(std::string());
      DWORD start, end;
      Selection(&start, &end);
      const std::wstring all = WindowTextWide(hwnd());
      // The text and the selection are fetched separately; clamping keeps substr from throwing on
      // a start beyond the end.
      start = std::min<DWORD>(start, static_cast<DWORD>(all.size()));
      end = std::min<DWORD>(end, static_cast<DWORD>(all.size()));
      return text(GbkFromWide(all.substr(start, end - start)));
    }
    case kEditDataSourceName: return text(settings_.dataSourceName);
    case kEditDataColumnName: return text(settings_.dataColumnName);
    case kEditFont:
      // Only a LOGFONT record crosses; a stored record of another length reads as none.
      *value = settings_.font.size() == kLogFontRecordSize ? NewBlockValue(settings_.font) : 0;
      return true;
    case kEditSelectionStart: {
      if (!hwnd()) return whole(settings_.selectionStart);
      DWORD start, end;
      Selection(&start, &end);
      return whole(static_cast<int32_t>(start));
    }
    case kEditSelectionLength: {
      if (!hwnd()) return whole(settings_.selectionLength);
      DWORD start, end;
      Selection(&start, &end);
      return whole(static_cast<int32_t>(end - start));
    }
    default: {
      int32_t setting;
      // A number that EditBoxSettingValue refuses gives false and leaves value untouched.
      return EditBoxSettingValue(settings_, number, &setting) && whole(setting);
    }
  }
}

bool EditBox::SetProperty(int32_t number, int32_t, uint64_t value) {
  const int32_t whole = static_cast<int32_t>(static_cast<uint32_t>(value));
  const char* text = PayloadToText(static_cast<uint32_t>(value));
  switch (number) {
    case kEditContent:
      // Copy first: the caller may free its text as soon as we return.
      settings_.content = text ? text : "";
      ReplaceWholeText(settings_.content);
      if (hwnd()) Raise(EventContentChanged, {});
      return true;
    case kEditSelectedText: {
      const std::wstring wide = WideFromGbk(text);
      // The EN_CHANGE of this write is held back, so that the handler hears of it once, from the
      // Raise below.
      ++changeNotesHeld_;
      SendMessageW(hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
      --changeNotesHeld_;
      Raise(EventContentChanged, {});
      return true;
    }
    case kEditDataSourceName: settings_.dataSourceName = text ? text : ""; return true;
    case kEditDataColumnName: settings_.dataColumnName = text ? text : ""; return true;
    case kEditFont:
      settings_.font = BlockOfValue(value);
      if (hwnd()) ApplyFont();
      return true;
    default:
      if (!SetEditBoxSetting(&settings_, number, whole)) return false;
      ShowSetting(number);
      return true;
  }
}

// What the running box shows of an integer setting just written.
void EditBox::ShowSetting(int32_t number) {
  switch (number) {
    case kEditBorder: ApplyFrame(); break;
    case kEditTextColor: InvalidateRect(hwnd(), nullptr, TRUE); break;
    case kEditBackgroundColor:
      RemakeBrush();
      // RDW_FRAME takes in the bands of a one-line box, which lie outside the client area and are
      // filled with the same brush.
      RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
      break;
    case kEditMaxLength:
      SendMessageW(hwnd(), EM_LIMITTEXT, static_cast<WPARAM>(byteLimit()), 0);
      break;
    case kEditSelectionStart:
      // Collapses the selection to a caret at the new start. To select a range, write the start
      // first and the length after it, as the case below extends from the live start.
      SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(settings_.selectionStart),
                   settings_.selectionStart);
      break;
    case kEditSelectionLength: {
      DWORD start, end;
      Selection(&start, &end);
      SendMessageW(hwnd(), EM_SETSEL, start,
                   static_cast<LPARAM>(start + settings_.selectionLength));
      break;
    }
    case kEditInputMode:
      SendMessageW(hwnd(), EM_SETREADONLY, settings_.inputMode == InputMode::ReadOnly, 0);
      break;
    default: break;
  }
}

// The whole text replaced with one change note, raised by the caller once the text is in place.
void EditBox::ReplaceWholeText(const std::string& gbk) {
  if (!hwnd()) return;
  const std::wstring wide = WideFromGbk(gbk);
  // A one-line control sends EN_CHANGE for WM_SETTEXT and a multi-line one does not; holding it
  // back lets both raise exactly one event, from the caller.
  ++changeNotesHeld_;
  SendMessageW(hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
  --changeNotesHeld_;
}

// Reports the changes the control makes itself, such as typing, undo and pasting.
void EditBox::OnCommandFromParent(WORD notifyCode) {
  if (notifyCode == EN_CHANGE && changeNotesHeld_ == 0) Raise(EventContentChanged, {});
}

HBRUSH EditBox::ControlColor(HDC dc) {
  SetTextColor(dc, static_cast<COLORREF>(settings_.textColor));
  SetBkColor(dc, ColorOfSetting(settings_.backgroundColor));
  // The brush stays ours; the control only paints with it, so it must outlast the paint.
  return brush_.get();
}

// --- Messages -----------------------------------------------------------------------------

LRESULT EditBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: return OnNcCalcSize(wParam, lParam);
    case WM_NCPAINT: return OnNcPaint(wParam, lParam);
    case WM_NCHITTEST: return OnNcHitTest(lParam);
    case WM_SETCURSOR: return OnSetCursor(wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBackground(wParam);
    case WM_SETFONT: return OnSetFont(wParam, lParam);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: return OnKey(message, wParam, lParam);
    case WM_CHAR: return OnChar(wParam, lParam);
    // The control would write the text being composed into itself, past the filter and the
    // limit; the input method's own window shows it instead.
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION: return DefWindowProcW(hwnd(), message, wParam, lParam);
    case WM_IME_COMPOSITION: return OnImeComposition(wParam, lParam);
    case WM_UNICHAR: return OnUnicodeChar(wParam, lParam);
    // Ctrl+V, Shift+Insert and the control's menu all paste through WM_PASTE.
    case WM_PASTE: return OnPaste();
    case WM_LBUTTONDOWN: return OnMouse(EventLeftDown, message, wParam, lParam);
    case WM_LBUTTONUP: return OnMouse(EventLeftUp, message, wParam, lParam);
    case WM_LBUTTONDBLCLK: return OnMouse(EventDoubleClick, message, wParam, lParam);
    case WM_RBUTTONDOWN: return OnMouse(EventRightDown, message, wParam, lParam);
    case WM_RBUTTONUP: return OnMouse(EventRightUp, message, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouse(EventMouseMove, message, wParam, lParam);
    case WM_MOUSEWHEEL: return OnWheel(wParam, lParam);
    case WM_SETFOCUS: return OnSetFocus(wParam, lParam);
    case WM_KILLFOCUS: return OnKillFocus(wParam, lParam);
    default: return DefaultHandling(message, wParam, lParam);
  }
}

// The client area shrinks to one line, centred, so that the control lays its text out there.
LRESULT EditBox::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
  // The default handling takes off the frame first; the strip is centred in what remains.
  const LRESULT result = DefaultHandling(WM_NCCALCSIZE, wParam, lParam);
  if (!oneLine() || lineHeight_ <= 0) return result;
  // With wParam set, lParam points to a structure whose first rectangle becomes the client area;
  // otherwise it points to that rectangle alone.
  RECT* client = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                        : reinterpret_cast<RECT*>(lParam);
  const int clientHeight = client->bottom - client->top;
  // A client height of 30 and a line of 16 move the top down by 7, leaving bands of 7 above and
  // below.
  client->top += (clientHeight - lineHeight_) / 2;
  client->bottom = client->top + lineHeight_;
  return result;
}

LRESULT EditBox::OnNcPaint(WPARAM wParam, LPARAM lParam) {
  {
    // The inner scope gives the DC back before the control draws its own frame.
    WindowDC dc(hwnd(), WindowDC::kWholeWindow);
    if (dc.get()) {
      RECT window, client;
      GetWindowRect(hwnd(), &window);
      GetClientRect(hwnd(), &client);
      // A window DC starts at the window's corner, so both rectangles go through screen
      // coordinates: a window top of 200 and a client top of 207 put the strip at 7.
      MapWindowPoints(hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
      OffsetRect(&client, -window.left, -window.top);
      OffsetRect(&window, -window.left, -window.top);
      // Everything outside the strip; the frame, if any, is drawn over it next.
      ExcludeClipRect(dc.get(), client.left, client.top, client.right, client.bottom);
      FillRect(dc.get(), &window, brush_.get());
    }
  }
  return DefaultHandling(WM_NCPAINT, wParam, lParam);
}

// The bands above and below the strip are border: presses there are no presses in the text.
LRESULT EditBox::OnNcHitTest(LPARAM lParam) {
  const LRESULT hit = DefaultHandling(WM_NCHITTEST, 0, lParam);
  // Hits on the frame or a scroll bar stand. The bands can come back as nowhere, because they lie
  // outside the client area; points inside the window but outside the strip become HTBORDER.
  if (hit != HTCLIENT && hit != HTNOWHERE) return hit;
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT window;
  GetWindowRect(hwnd(), &window);
  if (!PtInRect(&window, p)) return hit;
  ScreenToClient(hwnd(), &p);
  RECT client;
  GetClientRect(hwnd(), &client);
  return PtInRect(&client, p) ? HTCLIENT : HTBORDER;
}

LRESULT EditBox::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  const WORD hit = LOWORD(lParam);
  // HTBORDER is included so that the bands show the same cursor as the text.
  if (reinterpret_cast<HWND>(wParam) == hwnd() && (hit == HTCLIENT || hit == HTBORDER)) {
    HCURSOR cursor = RecordCursor();
    SetCursor(cursor ? cursor : LoadCursorW(nullptr, IDC_IBEAM));
    return TRUE;
  }
  return DefaultHandling(WM_SETCURSOR, wParam, lParam);
}

LRESULT EditBox::OnEraseBackground(WPARAM wParam) {
  RECT client;
  GetClientRect(hwnd(), &client);
  FillRect(reinterpret_cast<HDC>(wParam), &client, brush_.get());
  return 1;
}

LRESULT EditBox::OnSetFont(WPARAM wParam, LPARAM lParam) {
  // A null font stands for the system font in WM_SETFONT, so that is what gets measured.
  HFONT font =
      wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  lineHeight_ = MeasureLineHeight(font);
  return DefaultHandling(WM_SETFONT, wParam, lParam);
}

// Raises the event before the control sees the key, so that a handler can stop it; Alt
// combinations count as down or up like plain keys.
LRESULT EditBox::OnKey(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  EventResult r;
  if (!Raise(down ? EventKeyDown : EventKeyUp,
             {MapKeyCode(static_cast<uint32_t>(wParam)), CurrentKeyState()}, &r))
    return 0;
  if (Swallowed(r)) return 0;
  return DefaultHandling(message, wParam, lParam);
}

LRESULT EditBox::OnChar(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  TypeCharacter(static_cast<uint32_t>(wParam), lParam, &result);
  return result;
}

// One character as the keyboard types it: EventChar, the filter, the byte limit, then the
// control's own insertion. False when a handler destroyed the box.
bool EditBox::TypeCharacter(uint32_t character, LPARAM lParam, LRESULT* result) {
  *result = 0;
  EventResult r;
  if (!Raise(EventChar, {static_cast<int32_t>(character)}, &r)) return false;
  // A handler's value replaces the character before the filter and the limit see it: 65 returned
  // for 97 types A instead of a, and 0 types nothing.
  if (r.hasValue) {
    if (r.value == 0) return true;
    character = static_cast<uint32_t>(r.value);
  }
  if (integerInput() && !IntegerInputAdmits(character)) return true;
  // Control codes such as Backspace (8) skip the limit, so a full box can still be shortened.
  if (character >= 0x20 && byteLimit() > 0) {
    const std::wstring text = WindowTextWide(hwnd());
    DWORD start, end;
    Selection(&start, &end);
    end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
    start = std::min(start, end);
    const wchar_t typed = static_cast<wchar_t>(character);
    // The selection's bytes are passed on their own because typing replaces it. For the text "a中"
    // with 中 selected the counts are 3 and 2, and typing b brings 1.
    if (!TypedCharacterFits(GbkBytes(text), GbkBytes(text.substr(start, end - start)),
                            GbkBytes(std::wstring(1, typed)), byteLimit()))
      return true;
  }
  *result = DefaultHandling(WM_CHAR, character, lParam);
  return true;
}

// Committed text is typed character by character, so that it meets the filter and the limit.
// The message goes on without its result, or the default window would type it a second time.
LRESULT EditBox::OnImeComposition(WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM kResultParts =
      GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR | GCS_RESULTREADCLAUSE;
  // The 1 is the repeat count that the lParam of WM_CHAR carries. If a handler destroyed the box,
  // the message ends here, because there is no window left to pass it to.
  if ((lParam & GCS_RESULTSTR) && !TypeCharacters(InputContext(hwnd()).Result(), 1)) return 0;
  return DefWindowProcW(hwnd(), WM_IME_COMPOSITION, wParam, lParam & ~kResultParts);
}

// A character given by its code point, which the control would insert itself, unfiltered.
LRESULT EditBox::OnUnicodeChar(WPARAM wParam, LPARAM lParam) {
  if (wParam == UNICODE_NOCHAR) return TRUE;  // senders ask whether WM_UNICHAR is understood
  if (wParam > 0x10FFFF) return 0;
  std::wstring units;
  if (wParam > 0xFFFF) {
    // U+1F600 leaves an offset of 0xF600, whose upper bits give D83D and whose lower ten bits give
    // DE00.
    const uint32_t offset = static_cast<uint32_t>(wParam) - 0x10000;
    units += static_cast<wchar_t>(0xD800 + (offset >> 10));
    units += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
  } else {
    units += static_cast<wchar_t>(wParam);
  }
  TypeCharacters(units, lParam);
  return 0;
}

// UTF-16 units typed one by one, as WM_CHAR brings them. False when a handler destroyed the box.
bool EditBox::TypeCharacters(const std::wstring& units, LPARAM lParam) {
  for (wchar_t c : units) {
    LRESULT ignored;
    if (!TypeCharacter(c, lParam, &ignored)) return false;
  }
  return true;
}

LRESULT EditBox::OnPaste() {
  if (settings_.inputMode == InputMode::ReadOnly) return 0;
  // Without a limit nothing has to be measured, so the control pastes by itself.
  if (byteLimit() == 0) return DefaultHandling(WM_PASTE, 0, 0);
  PasteWithinLimit();
  return 0;
}

// The clipboard's text, unfiltered, as many whole characters as the byte limit leaves room for.
void EditBox::PasteWithinLimit() {
  std::wstring pasted = ClipboardText(hwnd());
  if (oneLine()) {
    // As the control does: a single line takes the first line of the clipboard.
    const size_t lineEnd = pasted.find(L'\n');
    // A clipboard holding "one", CR, LF and "two" is cut at the LF, then loses the CR, and pastes
    // "one".
    if (lineEnd != std::wstring::npos) {
      pasted.resize(lineEnd);
      if (!pasted.empty() && pasted.back() == L'\r') pasted.pop_back();
    }
  }
  if (pasted.empty()) return;
  const std::wstring text = WindowTextWide(hwnd());
  DWORD start, end;
  Selection(&start, &end);
  end = std::min<DWORD>(end, static_cast<DWORD>(text.size()));
  start = std::min(start, end);
  const std::vector<std::wstring> characters = SplitCharacters(pasted);
  std::vector<size_t> bytes;
  bytes.reserve(characters.size());
  // Each whole character gets its own byte count, "a中b" giving 1, 2 and 1, so the cut never falls
  // inside a two-byte character or a surrogate pair.
  for (const std::wstring& c : characters) bytes.push_back(GbkBytes(c));
  const size_t fit = PastedCharactersThatFit(
      bytes, GbkBytes(text), GbkBytes(text.substr(start, end - start)), byteLimit());
  // With no room at all the selection must stay; an empty replacement would delete it.
  if (fit == 0) return;
  std::wstring inserted;
  for (size_t i = 0; i < fit; ++i) inserted += characters[i];
  // TRUE keeps the paste undoable. The change note is not held back here, so the control's
  // EN_CHANGE reports the paste as it does typing.
  SendMessageW(hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(inserted.c_str()));
}

// Raised before the control acts; a swallowed press never reaches it, so the caret and the focus
// do not follow the click.
LRESULT EditBox::OnMouse(int32_t event, UINT message, WPARAM wParam, LPARAM lParam) {
  EventResult r;
  if (!Raise(event,
             {static_cast<int32_t>(LOWORD(lParam)), static_cast<int32_t>(HIWORD(lParam)),
              CurrentKeyState()},
             &r))
    return 0;
  if (Swallowed(r)) return 0;
  return DefaultHandling(message, wParam, lParam);
}

LRESULT EditBox::OnWheel(WPARAM wParam, LPARAM lParam) {
  EventResult r;
  // One notch is a WHEEL_DELTA of 120: 120 gives 1 and -240 gives -2.
  const int32_t turn = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  if (!Raise(EventWheel, {turn, CurrentKeyState()}, &r)) return 0;
  if (Swallowed(r)) return 0;
  return DefaultHandling(WM_MOUSEWHEEL, wParam, lParam);
}

LRESULT EditBox::OnSetFocus(WPARAM wParam, LPARAM lParam) {
  // The control takes the focus first, so a handler that moves it on or reads the selection meets
  // the finished state.
  const LRESULT result = DefaultHandling(WM_SETFOCUS, wParam, lParam);
  Raise(EventGotFocus, {});
  return result;
}

LRESULT EditBox::OnKillFocus(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefaultHandling(WM_KILLFOCUS, wParam, lParam);
  // Default handling notifies the parent, and NormalizeInput can raise an event; either may end
  // the window, so hwnd() is checked after each.
  if (!hwnd()) return result;
  if (integerInput()) NormalizeInput();
  if (hwnd()) Raise(EventLostFocus, {});
  return result;
}

void EditBox::NormalizeInput() {
  const std::string current = WindowTextGbk(hwnd());
  const std::string normalized = NormalizedIntegerText(current);
  // Equal text returns early, which spares the caret and raises no change event.
  if (normalized == current) return;
  DWORD start, end;
  Selection(&start, &end);
  ReplaceWholeText(normalized);
  const DWORD length = static_cast<DWORD>(GetWindowTextLengthW(hwnd()));
  // The new text may be shorter: a caret at 5 in a text now 3 long goes to 3.
  const DWORD caret = std::min(start, length);
  SendMessageW(hwnd(), EM_SETSEL, caret, caret);
  SendMessageW(hwnd(), EM_SCROLLCARET, 0, 0);
  Raise(EventContentChanged, {});
}

}  // namespace

std::unique_ptr<Unit> MakeEditBox(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<EditBox>(record, window);
}

}  // namespace qv
