#include "presentation/Pulse.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(Pulse);

void Pulse::OnUpdate() {
  // Real time: the result screens are shown over a paused or slowed street as well.
  const float s = 1 + _amplitude * std::sin(static_cast<float>(GetTime().RealTime()) * _speed);
  GetObject().SetLocalScale(engine::Vec3(s, s, 1));
}

void Pulse::OnDisable() { GetObject().SetLocalScale(engine::Vec3(1)); }

}  // namespace game
