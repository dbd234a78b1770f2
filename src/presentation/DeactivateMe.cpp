/*
 * OnEnable queues a delayed switch-off under a name, and OnDisable cancels it by that same name.
 */
#include "presentation/DeactivateMe.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace game {

REGISTER_COMPONENT(DeactivateMe);

namespace {
constexpr const char* kSwitchOff = "Deactivate";
}

void DeactivateMe::OnEnable() {
  Invoke(kSwitchOff, LifeTime, [this] { GetObject().SetActive(false); });
}

void DeactivateMe::OnDisable() { CancelInvoke(kSwitchOff); }

}  // namespace game
