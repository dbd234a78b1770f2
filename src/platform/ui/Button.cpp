// Button clicks and tints.
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiActions.h"

namespace engine {

REGISTER_COMPONENT(Button);

// Does not look at _interactable, so a caller that must respect it checks first.
void Button::Click() {
  // A callback may add or clear callbacks (a menu rebuilding itself): run a copy.
  auto callbacks = _onClick;
  // Calling an empty std::function throws, hence the test before each call.
  for (auto& callback : callbacks)
    if (callback) callback();
  // The name is read after the callbacks have run, so a callback that changes it decides which
  // action this same click invokes.
  if (_onClickAction.empty()) return;
  if (auto* actions = GetRuntime().Service<UiActions>()) {
    actions->Invoke(_onClickAction, *this);
  } else {
    Log::WarnOnce("Button.noUiActions", "Button \"" + GetObject().Name() + "\" names action \"" + _onClickAction +
                                            "\" but no UiActions service is provided");
  }
}

// The order of the tests is the priority: disabled hides pressed, and pressed hides focused, so a
// focused button being held shows _pressedColor.
Color Button::Tint(bool groupInteractable) const {
  if (!_interactable || !groupInteractable) return _disabledColor;
  if (_pressed) return _pressedColor;
  if (_focused) return _focusedColor;
  return _normalColor;
}

void Button::SetColors(const Color& normal, const Color& focused, const Color& pressed, const Color& disabled) {
  _normalColor = normal;
  _focusedColor = focused;
  _pressedColor = pressed;
  _disabledColor = disabled;
}

}  // namespace engine
