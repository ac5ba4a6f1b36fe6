#include "button.h"

#include "text_codec.h"

namespace qv {
namespace {

class Button : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override {
    const UnitRecord& r = record();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_PUSHBUTTON | BS_CENTER | BS_VCENTER;
    if (r.tabStop()) style |= WS_TABSTOP;
    if (r.disabled()) style |= WS_DISABLED;
    return CreateSubclassedControl(0, L"BUTTON", L"", style, r.left, r.top, r.width, r.height,
                                   parent, nullptr) != nullptr;
  }

  void OnCommandFromParent(WORD code) override {
    if (code == BN_CLICKED) RaiseEvent(EventClicked);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefaultHandling(message, wParam, lParam);
  }
};

}  // namespace

std::unique_ptr<Unit> MakeButton(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<Button>(record, window);
}

}  // namespace qv
