// RewardCallbackTarget: a component that the ad-mediation bridge may call back by operation
// name when a reward is earned (AdManager::ShowRewardedAd). Only the names a target lists are
// ever called; an unknown name is logged and ignored.
#pragma once

#include <string>

namespace game {

class RewardCallbackTarget {
public:
  virtual ~RewardCallbackTarget() = default;
  // Runs the operation called `name`; false when this target has none of that name.
  virtual bool CallOperation(const std::string& name) = 0;
};

}  // namespace game
