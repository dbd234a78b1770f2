/*
 * Turns a single open-or-locked flag into the button's input state, opacity and child animation
 * together, so the three cannot disagree.
 */
#include "level/OfferButton.h"

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "presentation/Pulse.h"

namespace game {

void OfferButton::Set(engine::Button& button, bool open, std::initializer_list<int> pulsingChildren) {
  button.SetInteractable(open);
  engine::Object& object = button.GetObject();
  if (auto* group = object.GetComponent<engine::OpacityGroup>()) group->SetAlpha(open ? 1.0f : 0.5f);
  const auto& children = object.Children();
  for (int index : pulsingChildren) {
    // Lists may name more children than a button has: with two children, index 2 is skipped.
    if (index < 0 || index >= static_cast<int>(children.size())) continue;
    if (auto* pulse = children[index]->GetComponent<Pulse>()) pulse->SetEnabled(open);
  }
}

}  // namespace game
