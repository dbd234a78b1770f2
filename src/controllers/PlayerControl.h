// PlayerControl: the controller that makes a fighter the player's — the fighter's roster record
// (name, portrait, id, prices, base and upgraded stats), the per-frame reading of the controls
// that drives the fighter, and the player's inactivity flags.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class VirtualControls;
}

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
  // order: health, weapon technique, punch, kick. Also called by the main menu after an upgrade.
  void SetValues();
  // The fighter's per-frame step calls this last, every frame the fighter runs: the start of
  // the powered mode (a full bar once the fighter is IDLE, or at once on the power button while
  // it strikes or guards; never with a bar that is not full), then (unless the transformation
  // plays) Combat and, when the current attack did not turn the fighter around, Movemet.
  // Reads the virtual controls service.
  void UpdateProc();
  // Attack, guard and jump input; a held guard takes precedence over every attack, and only
  // one of them runs per frame.
  void Combat();
  // Turning and walking input, with a dead zone of 0.2 on the left-right axis.
  void Movemet();
  // Blows do not reach the player (and enemies hold back their combos) for `delay` seconds of
  // game time; a later call restarts the wait.
  void MakeInaktive(float delay);
  // The timed call MakeInaktive schedules: active again, unless dead or waiting for input.
  void CancelInactive();
  // In-level menus when play resumes: the pending CancelInactive is dropped.
  void CancelInactiveInvoke();
  // For scene controls: ends the wait for the first input.
  void WaitforInput();
  // Revive: full health, lying and dying flags cleared, IDLE, triggers reset, health bar refreshed.
  void Reset();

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
  bool _powerUpCharacter = false;                   // the power-up bar is full; powers up once idle
  bool _poweredUp = false;                          // the powered mode is on
  engine::Ref<CharacterControl> _characterControl;  // the fighter on the same object
  engine::Vec3 _axis{0};                            // this frame's control input (x up-down, z left-right)

private:
  void EndWait();  // the first input while waiting makes the player active
  const engine::VirtualControls* Controls();  // the service, or null (logged once)

  bool _reportedNoControls = false;
};

}  // namespace game
