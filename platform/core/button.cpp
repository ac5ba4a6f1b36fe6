#include "button.h"

#include <string>
#include <vector>

#include "byte_reader.h"
#include "gdi.h"
#include "picture.h"
#include "text_codec.h"
#include "unit_font.h"
#include "window_unit.h"

namespace qv {
namespace {

constexpr int32_t kNewestButtonSettingsVersion = 1;

// Where the picture or caption stands along one direction. A stored value other than 0, 1 or 2
// asks for no alignment style, and the control places it as it does by default.
enum class Alignment { Near, Centre, Far, ControlDefault };

Alignment AlignmentFromStored(int32_t stored) {
  switch (stored) {
    case 0: return Alignment::Near;
    case 1: return Alignment::Centre;
    case 2: return Alignment::Far;
    default: return Alignment::ControlDefault;
  }
}

struct ButtonSettings {
  bool defaultButton = false;
  Alignment horizontal = Alignment::Centre;
  Alignment vertical = Alignment::Centre;
  std::vector<uint8_t> picture;
  std::vector<uint8_t> font;
  std::string caption = "按钮";
};

// Reads the record over the defaults; a record without settings keeps every default.
bool ReadButtonSettings(const UnitRecord& record, ButtonSettings* out) {
  ButtonSettings s;
  if (record.hasSettings) {
    ByteReader in(record.settings.data(), record.settings.size());
    int32_t version = 0, defaultButton = 0, horizontal = 0, vertical = 0;
    if (!in.ReadVersion(kNewestButtonSettingsVersion, &version)) return false;
    if (!(in.ReadI32(&defaultButton) && in.ReadI32(&horizontal) && in.ReadI32(&vertical) &&
          in.ReadBlock(&s.picture) && in.ReadBlock(&s.font) && in.ReadText(&s.caption)))
      return false;
    s.defaultButton = defaultButton == 1;
    s.horizontal = AlignmentFromStored(horizontal);
    s.vertical = AlignmentFromStored(vertical);
  }
  *out = std::move(s);
  return true;
}

DWORD AlignmentStyle(const ButtonSettings& s) {
  // Indexed by Alignment.
  static const DWORD kHorizontal[] = {BS_LEFT, BS_CENTER, BS_RIGHT, 0};
  static const DWORD kVertical[] = {BS_TOP, BS_VCENTER, BS_BOTTOM, 0};
  return kHorizontal[static_cast<int>(s.horizontal)] | kVertical[static_cast<int>(s.vertical)];
}

class Button : public Unit {
 public:
  using Unit::Unit;

  bool Create(HWND parent) override {
    if (!ReadButtonSettings(record(), &settings_)) return false;
    const UnitRecord& r = record();
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_MULTILINE | AlignmentStyle(settings_) |
                  (settings_.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (r.tabStop()) style |= WS_TABSTOP;
    if (r.disabled()) style |= WS_DISABLED;
    // A picture that cannot be decoded is dropped and the caption shows instead.
    if (!settings_.picture.empty()) {
      DecodedPicture decoded;
      if (DecodePicture(settings_.picture, &decoded)) picture_ = CreateScreenBitmap(decoded);
      if (picture_) style |= BS_BITMAP;
    }
    HWND h = CreateSubclassedControl(0, L"BUTTON", WideFromGbk(settings_.caption).c_str(), style,
                                     r.left, r.top, r.width, r.height, parent, nullptr);
    if (!h) return false;
    font_ = CreateUnitFont(settings_.font);
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(font_)), TRUE);
    if (picture_)
      SendMessageW(h, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.get()));
    return true;
  }

  bool GetProperty(int32_t number, int32_t, uint64_t* value) override {
    return GetCaptionProperty(number, settings_.caption, value);
  }

  bool SetProperty(int32_t number, int32_t, uint64_t value) override {
    return SetCaptionProperty(number, value, &settings_.caption);
  }

  bool IsDefaultPushButton() const override { return settings_.defaultButton; }

  // The window's Enter rule clicks without the mouse or Space: the click is reported directly,
  // as a dialog reports its default button, so the focus stays where it is.
  void Click() override { RaiseEvent(EventClicked); }

  // Alt with the letter its caption marks with "&" clicks the button, as Enter does a default one.
  bool TakeMnemonic(UINT virtualKey) override {
    if (!CaptionMarksMnemonic(WideFromGbk(WindowTextGbk(hwnd())), virtualKey)) return false;
    Click();
    return true;
  }

  void OnCommandFromParent(WORD code) override {
    if (code == BN_CLICKED) RaiseEvent(EventClicked);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SETFOCUS: return AfterDefault(message, wParam, lParam, EventGotFocus);
      case WM_KILLFOCUS: return AfterDefault(message, wParam, lParam, EventLostFocus);
      default: return DefaultHandling(message, wParam, lParam);
    }
  }

 private:
  // The control draws or drops its focus first; the event may then see the new state.
  LRESULT AfterDefault(UINT message, WPARAM wParam, LPARAM lParam, int32_t event) {
    LRESULT result = DefaultHandling(message, wParam, lParam);
    RaiseEvent(event);
    return result;
  }

  ButtonSettings settings_;
  // Both live as long as the button; the control only borrows them.
  OwnedFont font_;
  OwnedBitmap picture_;
};

}  // namespace

std::unique_ptr<Unit> MakeButton(const UnitRecord& record, WindowUnit* window) {
  return std::make_unique<Button>(record, window);
}

}  // namespace qv
