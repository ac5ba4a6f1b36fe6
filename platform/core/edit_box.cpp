#include "edit_box.h"

#include "gdi.h"
#include "runtime.h"
#include "text_codec.h"

namespace qv {
namespace {

class EditBox : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override {
    const UnitRecord& r = record();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL;
    if (r.tabStop()) style |= WS_TABSTOP;
    if (r.disabled()) style |= WS_DISABLED;
    return CreateSubclassedControl(0, L"EDIT", L"", style, r.left, r.top, r.width, r.height,
                                   parent, nullptr) != nullptr;
  }

  bool GetProperty(int32_t number, int32_t, uint64_t* value) override {
    if (number != TextProperty) return false;
    *value = TextToPayload(NewTextOrNone(WindowTextGbk(hwnd())));
    return true;
  }

  bool SetProperty(int32_t number, int32_t, uint64_t value) override {
    if (number != TextProperty) return false;
    SetWindowTextW(hwnd(), WideFromGbk(PayloadToText(static_cast<uint32_t>(value))).c_str());
    RaiseEvent(EventContentChanged);
    return true;
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        EventResult r = RaiseEvent(EventKeyDown, {static_cast<int32_t>(wParam & 0xFF), CurrentKeyState()});
        if (r.hasValue && r.value == 0) return 0;
        break;
      }
      case WM_KEYUP:
      case WM_SYSKEYUP: {
        EventResult r = RaiseEvent(EventKeyUp, {static_cast<int32_t>(wParam & 0xFF), CurrentKeyState()});
        if (r.hasValue && r.value == 0) return 0;
        break;
      }
      case WM_LBUTTONDBLCLK: {
        EventResult r = RaiseEvent(EventDoubleClick, {LOWORD(lParam), HIWORD(lParam), CurrentKeyState()});
        if (r.hasValue && r.value == 0) return 0;
        break;
      }
      default:
        break;
    }
    return DefaultHandling(message, wParam, lParam);
  }
};

}  // namespace

std::unique_ptr<Unit> MakeEditBox(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<EditBox>(record, window);
}

}  // namespace qv
