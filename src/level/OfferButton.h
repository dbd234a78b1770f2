// OfferButton: how the result screens show whether an offer (revive for oranges, double the
// oranges) can be taken: pressable, fully opaque and pulsing, or locked at half opacity, still.
#pragma once

#include <initializer_list>

namespace engine {
class Button;
}

namespace game {

struct OfferButton {
  // Sets the button's interactable flag, the opacity of its object's opacity group (1 or 0.5)
  // and switches the Pulse of each listed child (by index; missing ones are skipped) on or off.
  static void Set(engine::Button& button, bool open, std::initializer_list<int> pulsingChildren);
};

}  // namespace game
