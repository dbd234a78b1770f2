// LocalMediation: the game's own ad-mediation service, over the local ads service. Once started
// with a well-formed key it keeps one rewarded video loading (a sponsor break), reports
// "rewarded video earned" when one is watched to its end and loads the next after each close.
// It serves no interstitials, so "interstitial closed" never comes. Keys are never logged.
#pragma once

#include "services/MediationSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Ad;
class AdsSdk;

class LocalMediation final : public MediationSdk {
public:
  explicit LocalMediation(AdsSdk* ads);
  ~LocalMediation() override;

  void SetClientSideCallbacks(bool on) override { _clientSideCallbacks = on; }
  void ValidateIntegration() override;
  void SetUserId(const std::string& userId) override { _userId = userId; }
  void Init(const std::string& appKey) override;
  void OnApplicationPause(bool paused) override { _paused = paused; }
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo() override;
  std::string AdvertiserId() const override { return "local-advertiser"; }
  std::string PluginVersion() const override { return "citrus-local 1"; }
  int AddRewardedVideoEarnedListener(std::function<void()> listener) override;
  int AddInterstitialClosedListener(std::function<void()> listener) override;
  void RemoveListener(int id) override;

  bool Initialised() const { return _initialised; }
  bool Paused() const { return _paused; }

private:
  void LoadVideo();

  struct Listener {
    int id;
    bool earned;  // else: interstitial closed
    std::function<void()> call;
  };

  AdsSdk* _ads;                       // the local ads service; not owned
  std::shared_ptr<Ad> _video;         // the rewarded video kept loading
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // for the video's reports
  std::vector<Listener> _listeners;
  std::string _userId;
  bool _clientSideCallbacks = false;
  bool _initialised = false;
  bool _paused = false;
  int _nextId = 1;
};

}  // namespace game
