// AdManager: the bridge to the ad-mediation service. At its creation it starts the service
// (client-side callbacks, integration check, the user id "uniqueUserId", the application key)
// and survives every scene change; it forwards the app's pause state. It shows no banners and
// no interstitials; ShowRewardedAd offers a rewarded video whose reward calls back a named
// operation on a target object, 0.5 s later. The game's own flows call none of it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace game {

class AdManager : public engine::Component {
public:
  COMPONENT_TYPE(AdManager)
  void OnCreate() override;   // survives scene loads; starts the service; listens to its events
  void OnUpdate() override;   // the app's pause state (the window's focus) goes to the service
  void OnDestroy() override;  // stops listening

  static constexpr const char* kUserId = "uniqueUserId";

  // Remembers who to tell; shows a rewarded video if the service has one, else nothing.
  void ShowRewardedAd(engine::Object* go, const std::string& callbackFunction);
  // Shows no interstitial; calls `callbackFunction` on `go` at once when it is not empty.
  void ShowAd(engine::Object* go, const std::string& callbackFunction);
  void RequestBanner() {}
  void ShowBanner() {}
  void HideBanner() {}
  void DestroyBanner() {}
  void RequestInterstitial() {}

  static inline std::string appKey;       // the mediation key (8 hex characters), shared by all; the build's when empty
  std::string _callBackFunction;          // the operation to call on an earned reward
  engine::Ref<engine::Object> _callBackObject;  // the object that has it

private:
  void CallBack();  // the callback step: 0.5 s later, the remembered operation by name
  static void CallByName(engine::Object* target, const std::string& operation);

  int _earnedListener = 0;  // the service's ids of our listeners
  int _closedListener = 0;
  bool _paused = false;     // what the service was told last
};

}  // namespace game
