// Pointer hit-testing, clicks and focus navigation for the user interface.
#include "platform/ui/UiInput.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTraversal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool TakesPointers(const Object& o) {
  if (auto* button = o.GetComponent<Button>(); button && button->IsEnabled()) return true;
  auto* image = o.GetComponent<Image>();
  return image && image->IsEnabled() && image->RaycastTarget();
}

}  // namespace

struct UiInput::Selectable {
  Button* button;
  Vec2 center;
};

std::vector<UiInput::Selectable> UiInput::Selectables(const Scene& scene, std::vector<Button*>* covered) const {
  std::vector<Selectable> found;
  for (const UiNode& node : UiTraversal::Collect(scene, _screenSize)) {
    // A modal backdrop (an element taking pointers over the whole screen) hides every button
    // drawn before it from the pointer, so it hides them from the keyboard and pad too.
    const UiRect rect = node.layout.Screen();
    if (node.blocksInput && TakesPointers(*node.object) && rect.min.x <= 0 && rect.min.y <= 0 &&
        rect.max.x >= _screenSize.x && rect.max.y >= _screenSize.y) {
      if (covered)
        for (const Selectable& s : found) covered->push_back(s.button);
      found.clear();
    }
    auto* button = node.object->GetComponent<Button>();
    if (button && button->IsEnabled() && button->Interactable() && node.interactable)
      found.push_back({button, rect.Center()});
  }
  return found;
}

bool UiInput::FocusIsCovered(const Scene& scene) const {
  std::vector<Button*> covered;
  Selectables(scene, &covered);
  return _focused.Get() && std::find(covered.begin(), covered.end(), _focused.Get()) != covered.end();
}

UiHit UiInput::HitTest(const Scene& scene, Vec2 windowPosition) const {
  Vec2 point = ToLayout(windowPosition);
  std::vector<UiNode> nodes = UiTraversal::Collect(scene, _screenSize);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->blocksInput || !TakesPointers(*it->object) || !it->layout.Screen().Contains(point)) continue;
    UiHit hit;
    hit.element = it->object;
    // An icon or label inside a button presses the button.
    for (Object* o = it->object; o; o = o->Parent()) {
      if (auto* button = o->GetComponent<Button>(); button && button->IsEnabled()) {
        hit.button = button;
        break;
      }
      if (o == &it->canvas->GetObject()) break;
    }
    if (hit.button)
      for (const UiNode& node : nodes)
        if (node.object == &hit.button->GetObject())
          hit.buttonInteractable = hit.button->Interactable() && node.interactable;
    return hit;
  }
  return {};
}

bool UiInput::HandlePointer(Scene& scene, const PointerEvent& event) {
  PointerState& state = _pointers[event.pointerId];
  UiHit hit = HitTest(scene, event.position);
  state.overUi = hit.element != nullptr;
  switch (event.phase) {
    case PointerPhase::Down:
      if (Button* held = state.pressed.Get()) held->SetPressed(false);
      state.pressTaken = hit.element != nullptr;
      state.pressed = hit.buttonInteractable ? hit.button : nullptr;
      if (hit.buttonInteractable) hit.button->SetPressed(true);
      return state.pressTaken;
    case PointerPhase::Move:
      return state.pressTaken || state.overUi;
    case PointerPhase::Up: {
      bool taken = state.pressTaken || state.overUi;
      Ref<Button> pressed = state.pressed;
      if (event.pointerId == kMousePointer) {
        state.pressed.Reset();
        state.pressTaken = false;
      } else {
        _pointers.erase(event.pointerId);  // a lifted finger is gone
      }
      if (Button* button = pressed.Get()) {
        button->SetPressed(false);
        if (hit.button == button && hit.buttonInteractable) button->Click();
      }
      return taken;
    }
  }
  return false;
}

bool UiInput::IsPointerOverUi(std::int64_t pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && (it->second.pressTaken || it->second.overUi);
}

bool UiInput::HasUsableFocus(const Scene& scene) const {
  const Button* focused = _focused.Get();
  if (!focused) return false;
  for (const Selectable& s : Selectables(scene))
    if (s.button == focused) return true;
  return false;
}

bool UiInput::HandleKey(Scene& scene, UiKey key) {
  // A panel opened over the focused button: the keys carry on on the panel's buttons.
  if (key != UiKey::Tab && key != UiKey::Enter && FocusIsCovered(scene)) {
    HandleNavigation(scene, UiNavigation::Submit);  // with the focus covered, this moves it onto the panel
    return key == UiKey::Space;
  }
  const bool focus = HasUsableFocus(scene);
  switch (key) {
    case UiKey::Tab: HandleNavigation(scene, focus ? UiNavigation::Down : UiNavigation::Submit); return false;
    case UiKey::Enter: HandleNavigation(scene, UiNavigation::Submit); return false;
    case UiKey::Space:
      if (!focus) return false;
      HandleNavigation(scene, UiNavigation::Submit);
      return true;
    case UiKey::Up:
    case UiKey::Down:
    case UiKey::Left:
    case UiKey::Right:
      if (focus) HandleNavigation(scene, key == UiKey::Up     ? UiNavigation::Up
                                         : key == UiKey::Down ? UiNavigation::Down
                                         : key == UiKey::Left ? UiNavigation::Left
                                                              : UiNavigation::Right);
      return false;
  }
  return false;
}

void UiInput::SetFocus(Button* button) {
  if (Button* old = _focused.Get()) old->SetFocused(false);
  _focused = button;
  if (button) button->SetFocused(true);
}

void UiInput::HandleNavigation(Scene& scene, UiNavigation navigation) {
  if (navigation == UiNavigation::Cancel) {
    if (OnCancel) OnCancel();
    return;
  }
  std::vector<Selectable> selectables = Selectables(scene);
  const Selectable* current = nullptr;
  for (const Selectable& s : selectables)
    if (s.button == _focused.Get()) current = &s;
  if (!current) {
    // A cover with no buttons of its own (a fade) holds the keys back and keeps the focus.
    if (selectables.empty() && FocusIsCovered(scene)) return;
    // Nothing focused (or the focus was hidden or locked): the first press only shows where it is.
    SetFocus(selectables.empty() ? nullptr : selectables.front().button);
    return;
  }
  switch (navigation) {
    case UiNavigation::Submit:
      current->button->Click();
      return;
    case UiNavigation::Up:
      MoveFocus(selectables, {0, 1});
      return;
    case UiNavigation::Down:
      MoveFocus(selectables, {0, -1});
      return;
    case UiNavigation::Left:
      MoveFocus(selectables, {-1, 0});
      return;
    case UiNavigation::Right:
      MoveFocus(selectables, {1, 0});
      return;
    case UiNavigation::Cancel:
      return;
  }
}

void UiInput::MoveFocus(const std::vector<Selectable>& selectables, Vec2 direction) {
  Vec2 from{0};
  for (const Selectable& s : selectables)
    if (s.button == _focused.Get()) from = s.center;
  // Nearest along the direction, with sideways distance counting double so that the button
  // straight ahead beats a closer one off to the side.
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Selectable& s : selectables) {
    if (s.button == _focused.Get()) continue;
    Vec2 d = s.center - from;
    float along = glm::dot(d, direction);
    if (along <= 0.5f) continue;
    float sideways = std::abs(d.x * direction.y - d.y * direction.x);
    float score = along + 2 * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = s.button;
    }
  }
  if (best) SetFocus(best);
}

}  // namespace engine
