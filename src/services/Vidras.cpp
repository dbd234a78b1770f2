#include "services/Vidras.h"

#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace game {

REGISTER_COMPONENT(Vidras);

void Vidras::RewardShow() {
  if (!_showRewardedVideo) {
    engine::Log::Info("ads: no rewarded video available; nothing is paid");
    return;
  }
  _showRewardedVideo([this](bool watched) {
    if (!watched) {
      engine::Log::Info("ads: the rewarded video was not watched to the end; nothing is paid");
      return;
    }
    // Onto the main loop's timed calls, after the button that asked has set reward_type.
    Invoke("PayOut", 0, [this] { PayOut(); });
  });
}

void Vidras::PayOut() {
  GamePlayManager* level = GetScene().FindComponent<GamePlayManager>();
  if (!level) return;
  if (reward_type == kRevive)
    level->RevivePlayer();
  else if (reward_type == kDoubleOrange)
    level->DoubleOranges();
  else
    engine::Log::Warn("ads: a watched video with the unknown reward \"{}\" pays nothing", reward_type);
}

void Vidras::ShowAds() {
  ++_interstitialSteps;
  engine::Log::Debug("ads: interstitial step {}", _interstitialSteps);
}

}  // namespace game
