// AdsLoad: asks the scene's ads bridge for a fresh interstitial when its scene starts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Vidras;

class AdsLoad : public engine::Component {
public:
  COMPONENT_TYPE(AdsLoad)
  void DescribeFields(engine::FieldVisitor& visitor) override;
  void OnStart() override;

  engine::Ref<Vidras> Vidra;  // the scene's bridge; unset: the one the scene holds
};

}  // namespace game
