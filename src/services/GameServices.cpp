#include "services/GameServices.h"

#include "platform/core/Runtime.h"
#include "services/LocalAds.h"
#include "services/ServiceSettings.h"

namespace game {

GameServices::GameServices(engine::Runtime& runtime) : _runtime(runtime) {
  const ServiceSettings settings = ServiceSettings::Load(runtime);
  _ads = std::make_unique<LocalAds>(runtime, settings._adLoadSeconds, settings._sponsorBreakSeconds);
  runtime.Provide<AdsSdk>(_ads.get());
}

GameServices::~GameServices() { _runtime.Provide<AdsSdk>(nullptr); }

}  // namespace game
