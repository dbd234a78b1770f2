// PowerUpScript: the player's power-up bar on the level's display. Blows the player lands fill
// it, blows the player takes empty it, and it drains all the time; a full bar has the player's
// fighter transform into the powered mode at its next idle moment, and the mode lasts until
// the bar is empty again. It also keeps the run's record of the bar and of the damage blows
// did in and out of the powered mode, for the run report.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CharacterControl;
class GamePlayManager;
class PlayerControl;

// What the bar and the blows did during a run, read by the run report.
struct PowerUpRecord {
  // Damage the blows were meant to do against the health they took, summed over the blows
  // that landed in full (not guarded, not the finishing blow).
  struct Blows {
    std::int32_t count = 0;
    float nominal = 0;
    float lost = 0;
    float Factor() const { return nominal > 0 ? lost / nominal : 0; }  // 0 when no blow landed
  };
  float peak = 0;                  // the fullest the bar was
  std::int32_t powerUps = 0;       // transformations started
  double poweredSeconds = 0;       // game time the player spent powered (the 1.2 multiplier)
  std::vector<float> fillPerSecond;  // the bar at each whole second of game time
  Blows dealtPowered, dealtNormal;   // the player's blows on enemies
  Blows takenPowered, takenNormal;   // enemies' blows on the player
};

class PowerUpScript : public engine::Component {
public:
  COMPONENT_TYPE(PowerUpScript)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_powerUpInfoText);
    FIELD(_powerUpBar);
    FIELD(_dropValue);
    FIELD(_readyColor);
  }

  void OnCreate() override;  // takes the bar's own colour, then ResetUI
  // The drain, in game time (nothing while the game is paused), and the end of the powered
  // mode when the bar runs dry.
  void OnUpdate() override;

  // Empties the bar and hides the banner. At the level's end (game over, completed) it also
  // ends a powered mode still on and drops a transformation still waiting, so a revived
  // player starts plain.
  void ResetUI();
  // Adds `value` (negative to take away), keeping the bar within [0, 1]. A full bar asks the
  // player's controller to transform; an empty one ends the powered mode, or drops the
  // transformation still waiting for its idle moment (there is nothing left to power up with).
  void SetPowerUpBarValue(float value);
  float Value() const { return _value; }
  bool Full() const { return _value >= 1; }
  // The transformation shows the banner; the end of the powered mode hides it.
  void ShowInfoText(bool shown);
  // A blow between the player and an enemy landed: what it was meant to do and the health it
  // took. `dealt`: the player struck; `powered`: the player was in the powered mode.
  void NoteBlow(bool dealt, bool powered, float nominal, float lost);
  void NotePowerUp();  // a transformation starts
  const PowerUpRecord& Record() const { return _record; }

  engine::Ref<GamePlayManager> _gamePlayManager;  // set by the level set-up
  engine::Ref<engine::Text> _powerUpInfoText;     // the "powered" banner, shown in the powered mode
  engine::Ref<engine::Image> _powerUpBar;         // the bar; its fill shows the value
  float _dropValue = 0.04f;                       // drain per second of game time: a full bar lasts 25 s
  engine::Color _readyColor{1, 1, 0.85f};         // the bar pulses toward it while a full bar waits

private:
  PlayerControl* Player() const;  // the level's player controller, or null
  void EndPoweredMode(PlayerControl& player);
  void Show();                    // the value on the bar image
  // While the transformation waits for its moment the bar pulses, telling the player the power
  // button starts it at once; otherwise it keeps its own colour.
  void ShowReady(bool ready);

  float _value = 0;           // the bar, in [0, 1]
  PowerUpRecord _record;
  double _nextSample = 0;     // game time of the next fill sample
  engine::Color _barColor;    // the bar image's authored colour
};

}  // namespace game
