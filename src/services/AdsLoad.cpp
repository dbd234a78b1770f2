/*
 * Looks up the ads bridge at scene start if none is set and requests an interstitial from it; with
 * no bridge found, nothing is requested.
 */
#include "services/AdsLoad.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "services/Vidras.h"

namespace game {

REGISTER_COMPONENT(AdsLoad);

void AdsLoad::DescribeFields(engine::FieldVisitor& visitor) { FIELD(Vidra); }

void AdsLoad::OnStart() {
  if (!Vidra) Vidra = GetScene().FindComponent<Vidras>(true);
  if (Vidras* bridge = Vidra.Get()) bridge->RequestInterstitial();
}

}  // namespace game
