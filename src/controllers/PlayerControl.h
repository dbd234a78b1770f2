// PlayerControl: the controller that makes a fighter the player's — the fighter's roster record
// (name, portrait, id, prices, base and upgraded stats) and the player's inactivity flags. Its
// per-frame reading of the touch controls (UpdateProc) is the player-input code's to fill.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace game {

class CharacterControl;

class PlayerControl : public engine::Component {
public:
  COMPONENT_TYPE(PlayerControl)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  // Level set-up, right after creating the player: finds the fighter and runs its AwakeProc
  // (which calls SetValues).
  void AwakeProc();
  // Recomputes the four upgraded stats from the saved upgrade counts of fighter _id; in this
  // order: health, weapon technique, punch, kick.
  void SetValues();
  // The fighter's per-frame step calls this last, every frame the fighter runs. Reading the
  // touch controls and driving the fighter is the player-input code's work; until it is in,
  // DevelopmentWalkController walks the fighter.
  void UpdateProc();
  // Blows do not reach the player for `delay` seconds of game time.
  void MakeInaktive(float delay);
  void CancelInactive();  // the timed call MakeInaktive schedules

  // Authored roster record.
  std::string _name;        // display name
  std::string _portrait;    // portrait sprite resource path
  std::int32_t _id = 0;     // fighter id; forms the fighter's save keys
  bool _unlocked = false;   // available without purchase
  std::int32_t _price = 0;  // oranges to unlock
  std::int32_t _healthUpPrice = 20;
  std::int32_t _weaponTecUpPrice = 15;
  std::int32_t _punchUpgradePrice = 30;
  std::int32_t _kickUpgradePrice = 35;
  float _health = 25;            // base health
  float _punchPower = 5;         // base punch power
  float _kickPower = 5;          // base kick power
  float _weaponTecnique = 1;     // base weapon damage multiplier
  std::int32_t _eskivFreq = 30;  // percent chance of dodging a blow from the front
  // Upgraded stats, set by SetValues.
  float _healthU = 0;
  float _weaponTecniqueU = 0;
  float _punchPowerU = 0;
  float _kickPowerU = 0;
  // Inactivity.
  bool _inactive = false;                           // blows do not reach the player; enemies hold back
  bool _waitForInput = false;                       // inactive until the first control input
  bool _powerUpCharacter = false;                   // the power-up bar is full
  bool _poweredUp = false;                          // the powered mode is on
  engine::Ref<CharacterControl> _characterControl;  // the fighter on the same object
  engine::Vec3 _axis{0};                            // this frame's control input (x up-down, z left-right)
};

}  // namespace game
