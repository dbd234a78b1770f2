// HUDScript: the heads-up display of a level — the player's and the last hit enemy's health,
// the level's name, difficulty and completion, the oranges collected, and the hit and info
// pop-ups beside the enemy being hit. Fighters and the level manager call its operations.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpAnimation.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class HUDScript : public engine::Component {
public:
  COMPONENT_TYPE(HUDScript)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_playerPortrait);
    FIELD(_playerNameText);
    FIELD(_playerHealthBar);
    FIELD(_enemyStatusHolder);
    FIELD(_enemyNameText);
    FIELD(_enemyHealthBar);
    FIELD(_levelNameText);
    FIELD(_levelDiffucultyText);
    FIELD(_diffucultyColors);
    FIELD(_levelProgressText);
    FIELD(_levelBar);
    FIELD(_levelBarHolder);
    FIELD(_collectedOrangeText);
    FIELD(_colors);
    FIELD(_hitText);
    FIELD(_InfoText);
  }

  // Shows the level group, hides the enemy panel, clears the pop-up labels and finds their pops.
  void OnCreate() override;
  // Shows the enemy panel exactly while the reported enemy's object is switched on.
  void OnUpdate() override;

  // `portrait` is a sprite's resource path.
  void ChangePlayerNamePortrait(const std::string& name, const std::string& portrait);
  void ChangePlayerHealth(float maxValue, float currentValue);
  void ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name, engine::Object* gameObject);
  // "Level <level>", and the stored difficulty's name in its colour: where the player is.
  void ChangeLevelName(int level);
  // "% 42.5" (one decimal) and the bars filled to percent / 100.
  void ChangeLevelStatus(float percent);
  // "% 42.5": how every screen writes the level's progress.
  static std::string PercentText(float percent);
  void ChangeCollectedOrangeText(int value);
  // Counts a hit and pops "<count> HIT!" on the side of `direction` (1: side 0, else side 1);
  // the count starts again after 0.75 s of game time without a hit.
  void HitTextEffect(int direction);
  void ResetHitValue() { _hitValue = 0; }
  // Writes `text` on the side of `direction` at once; it pops 0.2 s later.
  void InfoTextEffect(const std::string& text, int direction);
  void InfoAnim();
  void ClearInfoTexts();
  // Colours the health bars and the difficulty's name from the player's palette setting
  // (authored, or colour-blind-safe); at creation and whenever the setting changes.
  void ApplyPalette();

  int HitValue() const { return _hitValue; }
  int EffectInd() const { return effectInd; }

  engine::Ref<engine::Image> _playerPortrait;
  engine::Ref<engine::Text> _playerNameText;
  engine::Ref<engine::Image> _playerHealthBar;
  engine::Ref<engine::Object> _enemyStatusHolder;
  engine::Ref<engine::Text> _enemyNameText;
  engine::Ref<engine::Image> _enemyHealthBar;
  engine::Ref<engine::Object> _currentEnemyObject;  // set by ChangeEnemyStatus
  std::vector<engine::Ref<engine::Text>> _levelNameText;
  std::vector<engine::Ref<engine::Text>> _levelDiffucultyText;
  std::vector<engine::Color> _diffucultyColors;  // one per difficulty index
  std::vector<engine::Ref<engine::Text>> _levelProgressText;
  std::vector<engine::Ref<engine::Image>> _levelBar;
  engine::Ref<engine::Object> _levelBarHolder;
  engine::Ref<engine::Text> _collectedOrangeText;
  std::vector<engine::Color> _colors;  // palette of the pop-ups; at least one
  std::vector<engine::Ref<engine::Text>> _hitText;  // two: side 0 and side 1
  std::vector<engine::Ref<engine::PopUpAnimation>> _hitTextAnim;  // found at creation
  int _hitValue = 0;
  std::vector<engine::Ref<engine::Text>> _InfoText;  // two: side 0 and side 1
  std::vector<engine::Ref<engine::PopUpAnimation>> _InfoTextAnim;  // found at creation
  int effectInd = 0;  // side of the latest hit or info pop-up

private:
  // Colours `label` from the palette and tilts it by a whole number of degrees in [-20, 20).
  void Decorate(engine::Text& label);
  void ColorDifficulty();

  engine::Color _authoredPlayerBar{1, 1, 1, 1};  // the bars' colours as authored, at creation
  engine::Color _authoredEnemyBar{1, 1, 1, 1};
};

}  // namespace game
