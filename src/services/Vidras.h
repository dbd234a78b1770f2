// Vidras: the scene's bridge to the ads: rewarded videos that pay out a revive or the doubled
// oranges, and the interstitial cycle. Until an ad service is wired in, a video is shown only
// through the _showRewardedVideo hook (tests, development); without it none is available and
// nothing is paid.
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <string>

namespace game {

class Vidras : public engine::Component {
public:
  COMPONENT_TYPE(Vidras)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(reward_type); }

  // What a watched video pays: "revive" or "doubleorange".
  static constexpr const char* kRevive = "revive";
  static constexpr const char* kDoubleOrange = "doubleorange";

  // Shows a rewarded video. The callers set reward_type right after this call; the pay-out is
  // decided when the video ends, never earlier than the frame's timed calls, so it always sees
  // the type the caller set.
  void RewardShow();
  // One step of the interstitial cycle (between levels, after a game over).
  void ShowAds();
  int InterstitialSteps() const { return _interstitialSteps; }

  std::string reward_type;  // set by the menus after RewardShow
  // Plays a rewarded video and reports whether it was watched to the end. Empty: no video.
  std::function<void(std::function<void(bool watched)>)> _showRewardedVideo;

private:
  void PayOut();  // the level manager's RevivePlayer or DoubleOranges, by reward_type
  int _interstitialSteps = 0;
};

}  // namespace game
