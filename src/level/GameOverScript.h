// GameOverScript: fills the game-over screen — a taunt, how far the player got, the oranges —
// and decides which revive offers it makes: none after the level's one revive, otherwise the
// video always and the oranges when the player has enough.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class GameOverScript : public engine::Component {
public:
  COMPONENT_TYPE(GameOverScript)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_getupMessageText);
    FIELD(_levelCompletedPercentText);
    FIELD(_collectedOrangesText);
    FIELD(_totalOrangesCountText);
    FIELD(_reviveForOrangeBtn);
    FIELD(_reviveForOrangeCountText);
    FIELD(_leftSide);
    FIELD(_rightSide);
    FIELD(_saveProblemText);
  }

  GameOverScript();  // builds the two taunt lists

  // Called by the level's game over with the level's progress, this level's and all oranges,
  // whether the revive is used up and its price in oranges.
  void FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed, int reviveForOrangeCount);
  // Shows (or hides) the warning that the oranges could not be saved.
  void ShowSaveProblem(bool failed);

  std::vector<std::string> GetupMessages;       // taunts after more than 15 % of the level
  std::vector<std::string> GetupMessagesEarly;  // taunts for an early game over
  engine::Ref<engine::Text> _getupMessageText;
  engine::Ref<engine::Text> _levelCompletedPercentText;
  engine::Ref<engine::Text> _collectedOrangesText;
  engine::Ref<engine::Text> _totalOrangesCountText;
  engine::Ref<engine::Button> _reviveForOrangeBtn;
  engine::Ref<engine::Text> _reviveForOrangeCountText;
  engine::Ref<engine::Object> _leftSide;           // holds the revive offers
  engine::Ref<engine::RectTransform> _rightSide;   // the rest; centred when nothing is offered
  engine::Ref<engine::Text> _saveProblemText;      // shown when the game over's save failed

private:
  engine::Random _taunts{0x7a0a75};  // its own draws, so the fight's stay repeatable
};

}  // namespace game
