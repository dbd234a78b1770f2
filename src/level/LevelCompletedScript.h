// LevelCompletedScript: the level-completed screen — opens the next level for the difficulty
// being played, offers the next level (or, after the city's last, the coming-soon panel), and
// shows the oranges with the offer to double them by a video.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class LevelCompletedScript : public engine::Component {
public:
  COMPONENT_TYPE(LevelCompletedScript)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_collectedOrangesText);
    FIELD(_videoBonusOrangesText);
    FIELD(_totalOrangesCountText);
    FIELD(_doubleYourOrangeText);
    FIELD(CommingSoonText);
    FIELD(NextLevelBtn);
    FIELD(_doubleOrangeBtn);
    FIELD(_levelNameText);
    FIELD(_saveProblemText);
  }

  // Raises the stored highest opened level of the stored difficulty to currentLevel + 1 (never
  // lowers it), writes "Level N complete" and shows the next-level button, or the coming-soon
  // panel after the city's last level. Returns whether the store took the save.
  bool CheckNextLevelExists(int currentLevel);
  // The three numbers; the doubling offer is open exactly while videoBonusOranges is 0.
  void FillValues(int collectedOranges, int videoBonusOranges, int totalOranges);
  // Shows (or hides) the warning that the progress could not be saved.
  void ShowSaveProblem(bool failed);

  engine::Ref<engine::Text> _collectedOrangesText;   // oranges picked up in the level
  engine::Ref<engine::Text> _videoBonusOrangesText;  // oranges the doubling video added
  engine::Ref<engine::Text> _totalOrangesCountText;  // total oranges
  engine::Ref<engine::Text> _doubleYourOrangeText;   // the doubling offer: "+" and the amount
  engine::Ref<engine::Object> CommingSoonText;       // shown after the last level
  engine::Ref<engine::Object> NextLevelBtn;          // the next-level button
  engine::Ref<engine::Button> _doubleOrangeBtn;      // doubles the oranges for a video
  std::vector<engine::Ref<engine::Text>> _levelNameText;  // "Level N complete"
  engine::Ref<engine::Text> _saveProblemText;        // shown when the level's save failed
};

}  // namespace game
