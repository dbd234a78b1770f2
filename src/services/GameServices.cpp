/*
 * Builds the local services and publishes each to the runtime under its abstract interface as soon
 * as it exists. The order matters: attribution is handed the analytics file for its events and
 * mediation is handed the ads service, so both come after what they point to. Teardown unpublishes
 * in reverse while the objects still live, and only then are the members destroyed, last declared
 * first.
 */
#include "services/GameServices.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PlainPreferences.h"
#include "services/AnalyticsFile.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAds.h"
#include "services/LocalAttribution.h"
#include "services/LocalMediation.h"
#include "services/LocalReview.h"
#include "services/ServiceSettings.h"

namespace game {

GameServices::GameServices(engine::Runtime& runtime) : _runtime(runtime) {
  const ServiceSettings settings = ServiceSettings::Load(runtime);
  _ads = std::make_unique<LocalAds>(runtime, settings._adLoadSeconds, settings._sponsorBreakSeconds);
  runtime.Provide<AdsSdk>(_ads.get());
  _review = std::make_unique<LocalReview>(runtime, settings._storePageUrl);
  runtime.Provide<ReviewService>(_review.get());
  // The statistics file sits beside the preferences, in the data folder.
  const auto* preferences = runtime.Service<engine::PlainPreferences>();
  _analytics = std::make_unique<AnalyticsFile>(
      runtime, preferences ? preferences->Path().parent_path() / AnalyticsFile::kFileName : std::filesystem::path());
  runtime.Provide<AnalyticsSdk>(_analytics.get());
  AnalyticsManager::Bind(_analytics.get());
  // Without preferences the path is empty, and the attribution then connects without keeping a
  // record.
  _attribution = std::make_unique<LocalAttribution>(
      preferences ? preferences->Path().parent_path() / LocalAttribution::kFileName : std::filesystem::path(),
      _analytics.get());
  runtime.Provide<AttributionSdk>(_attribution.get());
  _mediation = std::make_unique<LocalMediation>(_ads.get());
  runtime.Provide<MediationSdk>(_mediation.get());
}

GameServices::~GameServices() {
  _runtime.Provide<MediationSdk>(nullptr);
  _runtime.Provide<AttributionSdk>(nullptr);
  AnalyticsManager::Bind(nullptr);
  _runtime.Provide<AnalyticsSdk>(nullptr);
  _runtime.Provide<ReviewService>(nullptr);
  _runtime.Provide<AdsSdk>(nullptr);
}

}  // namespace game
