/*
 * Keeps a rewarded ad from the ads service in _video and turns its reports into calls to the
 * registered listeners. Init starts the first load, and each Closed report starts the next through
 * LoadVideo. Until that load completes, ShowRewardedVideo does nothing.
 */
#include "services/LocalMediation.h"

#include "platform/core/Log.h"
#include "services/AdsSdk.h"
#include "services/ServiceSettings.h"

#include <algorithm>

namespace game {

LocalMediation::LocalMediation(AdsSdk* ads) : _ads(ads) {}

LocalMediation::~LocalMediation() {
  // The ad is shared and may outlive this object, while its listener captures this.
  if (_video) _video->SetListener(nullptr);
}

void LocalMediation::ValidateIntegration() {
  engine::Log::Debug("mediation: integration {}", _ads ? "uses the local ads service" : "has no ads service");
}

void LocalMediation::Init(const std::string& appKey) {
  if (!ServiceSettings::IsMediationAppKey(appKey)) {
    engine::Log::Warn("mediation: the application key is not 8 hexadecimal characters; the service stays off");
    return;
  }
  if (_initialised) return;
  _initialised = true;
  LoadVideo();
}

void LocalMediation::LoadVideo() {
  if (!_ads) return;
  // The old ad is detached first, so a late report from it can't trigger another load.
  if (_video) _video->SetListener(nullptr);
  _video = _ads->Create(AdFormat::Rewarded, "mediation/rewarded");
  if (!_video) return;
  std::weak_ptr<bool> alive = _alive;
  _video->SetListener([this, alive](const AdReport& report) {
    if (alive.expired()) return;
    if (report.event == AdEvent::RewardEarned)
      for (const Listener& l : std::vector(_listeners))
        if (l.earned) l.call();
    if (report.event == AdEvent::Closed) LoadVideo();
  });
  _video->Load(AdRequest{});
}

bool LocalMediation::IsRewardedVideoAvailable() const { return _initialised && _video && _video->IsLoaded(); }

void LocalMediation::ShowRewardedVideo() {
  if (IsRewardedVideoAvailable()) _video->Show();
}

int LocalMediation::AddRewardedVideoEarnedListener(std::function<void()> listener) {
  _listeners.push_back({_nextId, true, std::move(listener)});
  return _nextId++;
}

int LocalMediation::AddInterstitialClosedListener(std::function<void()> listener) {
  _listeners.push_back({_nextId, false, std::move(listener)});
  return _nextId++;
}

void LocalMediation::RemoveListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace game
