// MediationSdk: what the ad-mediation bridge (AdManager, MyAppStart) asks of an ad-mediation
// service: start-up with an application key and a user id, the app's pause state, and a
// rewarded video with its events. The game ships a local one (LocalMediation) over the local
// ads service; the game's own flows use none of it.
#pragma once

#include <functional>
#include <string>

namespace game {

class MediationSdk {
public:
  virtual ~MediationSdk() = default;
  virtual void SetClientSideCallbacks(bool on) = 0;
  virtual void ValidateIntegration() = 0;  // logs what the service finds
  virtual void SetUserId(const std::string& userId) = 0;
  // Starts the service for `appKey` (8 hexadecimal characters); another key leaves it off.
  virtual void Init(const std::string& appKey) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual std::string AdvertiserId() const = 0;
  virtual std::string PluginVersion() const = 0;
  // Listeners of the earned-reward and interstitial-closed events; ids remove them.
  virtual int AddRewardedVideoEarnedListener(std::function<void()> listener) = 0;
  virtual int AddInterstitialClosedListener(std::function<void()> listener) = 0;
  virtual void RemoveListener(int id) = 0;
};

}  // namespace game
