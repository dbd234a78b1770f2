// Button: a pressable element. A click is a press and a release inside the button (mouse or
// touch) or Submit while it has the keyboard/gamepad focus. It tints the Image on its object
// by state and calls its OnClick callbacks, then the named action, if any.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Button : public Component {
public:
  COMPONENT_TYPE(Button)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_interactable);
    FIELD(_normalColor);
    FIELD(_focusedColor);
    FIELD(_pressedColor);
    FIELD(_disabledColor);
    FIELD(_onClickAction);
    FIELD(_focusRingColor);
  }

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }

  // Callbacks run in the order they were added, then the action named by _onClickAction is
  // looked up in the UiActions service.
  void AddOnClick(std::function<void()> callback) { _onClick.push_back(std::move(callback)); }
  void ClearOnClick() { _onClick.clear(); }
  const std::string& OnClickAction() const { return _onClickAction; }
  void SetOnClickAction(std::string name) { _onClickAction = std::move(name); }
  // Runs the click at once (UiInput calls this; tests and scripted menus may too).
  void Click();

  // The tint for the Image on this object; groupInteractable is what the opacity groups above say.
  Color Tint(bool groupInteractable) const;
  void SetColors(const Color& normal, const Color& focused, const Color& pressed, const Color& disabled);

  // State kept by UiInput.
  bool IsPressed() const { return _pressed; }
  void SetPressed(bool pressed) { _pressed = pressed; }
  bool IsFocused() const { return _focused; }
  void SetFocused(bool focused) { _focused = focused; }
  // The frame drawn around the button while it has the focus, so the keyboard's place is plain
  // to see on any background (a dark rim outside a bright band).
  const Color& FocusRingColor() const { return _focusRingColor; }
  void SetFocusRingColor(const Color& color) { _focusRingColor = color; }

private:
  bool _interactable = true;
  Color _normalColor{1, 1, 1, 1};
  Color _focusedColor{0.85f, 0.85f, 0.85f, 1};
  Color _pressedColor{0.7f, 0.7f, 0.7f, 1};
  Color _disabledColor{0.7f, 0.7f, 0.7f, 0.5f};
  Color _focusRingColor{1, 0.84f, 0.1f, 1};     // the focus frame's bright band
  std::string _onClickAction;                   // a UiActions name ("Menu.Play"), empty for none
  std::vector<std::function<void()>> _onClick;  // code-side callbacks (not authored)
  bool _pressed = false;                        // a pointer is holding it
  bool _focused = false;                        // keyboard/gamepad focus
};

}  // namespace engine
