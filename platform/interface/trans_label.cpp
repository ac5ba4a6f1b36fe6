#include "trans_label.h"

#include "gdi.h"
#include "runtime.h"
#include "text_codec.h"

namespace qv {
namespace {

const wchar_t* const kTransLabelClass = L"QuorvelTransLabel";

class TransLabel : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override {
    const UnitRecord& r = record();
    return CreateOwnWindow(WS_EX_TRANSPARENT, kTransLabelClass, L"", WS_CHILD | WS_CLIPSIBLINGS,
                           r.left, r.top, r.width, r.height, parent, nullptr) != nullptr;
  }

  bool GetProperty(int32_t number, int32_t, uint64_t* value) override {
    if (number != TextProperty) return false;
    *value = TextToPayload(NewTextOrNone(caption_));
    return true;
  }

  bool SetProperty(int32_t number, int32_t, uint64_t value) override {
    if (number != TextProperty) return false;
    const char* text = PayloadToText(static_cast<uint32_t>(value));
    caption_ = text ? text : "";
    SetWindowTextW(hwnd(), WideFromGbk(caption_).c_str());
    InvalidateRect(GetParent(hwnd()), nullptr, TRUE);
    return true;
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      PaintScope paint(hwnd());
      if (caption_.empty()) return 0;
      RECT rc;
      GetClientRect(hwnd(), &rc);
      ScopedBkMode mode(paint.dc(), TRANSPARENT);
      ScopedSelect font(paint.dc(), GetStockObject(DEFAULT_GUI_FONT));
      std::wstring text = WideFromGbk(caption_);
      DrawTextW(paint.dc(), text.c_str(), static_cast<int>(text.size()), &rc,
                DT_NOCLIP | DT_SINGLELINE | DT_VCENTER);
      return 0;
    }
    return DefaultHandling(message, wParam, lParam);
  }

 private:
  std::string caption_;
};

}  // namespace

void RegisterTransLabelClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = WindowObject::ClassProcedure();
  wc.hInstance = Runtime::Get().instance();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kTransLabelClass;
  RegisterClassExW(&wc);
}

std::unique_ptr<Unit> MakeTransLabel(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<TransLabel>(record, window);
}

}  // namespace qv
