// PlayerControl: the roster record, the upgraded stats, the player's control of the fighter and
// the inactivity timer.
#include "controllers/PlayerControl.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"

#include <cmath>
#include <string>

namespace game {

REGISTER_COMPONENT(PlayerControl);

namespace {

using engine::Key;

// Left-right input inside (-kDeadZone, kDeadZone) neither turns nor walks the fighter.
constexpr float kDeadZone = 0.2f;
// Seconds the player is left alone when the powered mode starts.
constexpr float kPowerUpInactiveTime = 2.0f;

// With a full bar, the power button does not wait for the idle moment while the fighter stands
// on its own feet doing its own thing: striking or guarding. In the air, reeling, on the
// ground, in a grab, picking up or lifting, the transformation still waits for IDLE.
bool PowersUpAtOnce(AnimStates state) {
  return state == AnimStates::IDLE || state == AnimStates::ATTACK || state == AnimStates::DEFENCE;
}

}  // namespace

void PlayerControl::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_name);
  FIELD(_portrait);
  FIELD(_id);
  FIELD(_unlocked);
  FIELD(_price);
  FIELD(_healthUpPrice);
  FIELD(_weaponTecUpPrice);
  FIELD(_punchUpgradePrice);
  FIELD(_kickUpgradePrice);
  FIELD(_health);
  FIELD(_punchPower);
  FIELD(_kickPower);
  FIELD(_weaponTecnique);
  FIELD(_eskivFreq);
  FIELD(_waitForInput);
}

void PlayerControl::AwakeProc() {
  _characterControl = GetObject().GetComponent<CharacterControl>();
  if (!_characterControl) {
    engine::Log::Error("player \"{}\": no CharacterControl on the object", GetObject().Name());
    return;
  }
  _characterControl->AwakeProc();
}

void PlayerControl::SetValues() {
  const std::string id = std::to_string(_id);
  const auto count = [&id](std::string_view suffix) {
    return static_cast<float>(DataFunctions::GetIntData(id + std::string(suffix)));
  };
  _healthU = _health + count(Config::PP_CharacterHealthUpgradeCount) * 0.5f;
  _weaponTecniqueU = _weaponTecnique + count(Config::PP_CharacterWeaponTecniqueUpgradeCount) * 0.2f;
  _punchPowerU = _punchPower + count(Config::PP_CharacterPunchPowerUpgradeCount) * 0.2f;
  _kickPowerU = _kickPower + count(Config::PP_CharacterKickPowerUpgradeCount) * 0.2f;
}

const engine::VirtualControls* PlayerControl::Controls() {
  const engine::VirtualControls* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls && !_reportedNoControls) {
    engine::Log::Error("player \"{}\": no virtual controls provided; the fighter takes no input", GetObject().Name());
    _reportedNoControls = true;
  }
  return controls;
}

void PlayerControl::UpdateProc() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  const engine::VirtualControls* controls = Controls();
  const bool powerKey = controls && controls->GetKeyDown(Key::P);
  if (_powerUpCharacter && (fighter->_state == AnimStates::IDLE || (powerKey && PowersUpAtOnce(fighter->_state)))) {
    MakeInaktive(kPowerUpInactiveTime);
    _inactive = true;
    _powerUpCharacter = false;
    _poweredUp = true;
    fighter->SetAnimBool("PowerUpMirror", fighter->_direction < 0);
    fighter->SetAnimTrigger("PowerUp");
    // The transformation starts with the animator's next step: an attack or a jump asked for
    // in this frame would race it there and could take its place.
    return;
  }
  // The transformation plays out untouched: not even the axes are read.
  if (fighter->_state == AnimStates::POWERINGUP || !controls) return;
  Combat();
  // A back attack has just set the facing; walking input would turn the fighter again.
  if (!fighter->_backAttack) Movemet();
}

void PlayerControl::EndWait() {
  if (!_waitForInput) return;
  _inactive = false;
  _waitForInput = false;
}

void PlayerControl::Combat() {
  CharacterControl* fighter = _characterControl.Get();
  const engine::VirtualControls* controls = Controls();
  if (!fighter || !controls) return;
  _axis = engine::Vec3(controls->GetAxis("Keyboard Up-Down"), 0, controls->GetAxis("Keyboard Left-Right"));
  // Only the arrow keys end the wait: the stick alone walks the fighter but leaves it inactive.
  if (controls->GetKey(Key::LeftArrow) || controls->GetKey(Key::RightArrow) || controls->GetKey(Key::UpArrow) ||
      controls->GetKey(Key::DownArrow))
    EndWait();

  if (controls->GetKey(Key::V)) {
    EndWait();
    fighter->Defence(true);
  } else if (controls->GetKeyUp(Key::V)) {
    EndWait();
    fighter->Defence(false);
  } else if (controls->GetKeyDown(Key::Z)) {
    EndWait();
    // The punch turns around on the stick pulled away from the facing.
    if (_axis.z < 0 && fighter->_direction == 1) {
      fighter->_backAttack = true;
      fighter->BackPunchCombo();
      fighter->_direction = -1;
    } else if (_axis.z > 0 && fighter->_direction == -1) {
      fighter->_backAttack = true;
      fighter->BackPunchCombo();
      fighter->_direction = 1;
    } else {
      fighter->PunchCombo();
    }
  } else if (controls->GetKeyDown(Key::X)) {
    EndWait();
    // The kick turns around only on an arrow pressed in the same frame.
    if (controls->GetKeyDown(Key::LeftArrow) && fighter->_direction == 1) {
      fighter->_backAttack = true;
      fighter->BackKickCombo();
      fighter->_direction = -1;
    } else if (controls->GetKeyDown(Key::RightArrow) && fighter->_direction == -1) {
      fighter->_backAttack = true;
      fighter->BackKickCombo();
      fighter->_direction = 1;
    } else {
      fighter->KickCombo();
    }
  } else if (controls->GetKeyDown(Key::C)) {
    EndWait();
    fighter->GrabCombo();
  } else if (controls->GetKeyDown(Key::Space)) {
    EndWait();
    fighter->Jump();
  }
}

void PlayerControl::Movemet() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  if (!fighter->CantRotate()) {
    if (_axis.z > kDeadZone) fighter->_direction = 1;
    if (_axis.z < -kDeadZone) fighter->_direction = -1;
  }
  if (_axis.z > -kDeadZone && _axis.z < kDeadZone) _axis.z = 0;
  fighter->LookatDirection();
  fighter->WalkAnimation(std::abs(_axis.z) + std::abs(_axis.x));
  fighter->Movement(_axis);
}

void PlayerControl::MakeInaktive(float delay) {
  _inactive = true;
  CancelInvoke("CancelInactive");
  Invoke("CancelInactive", delay, [this] { CancelInactive(); });
}

void PlayerControl::CancelInactive() {
  if (_characterControl && _characterControl->_state == AnimStates::DEATH) return;
  if (_waitForInput) return;
  _inactive = false;
}

void PlayerControl::CancelInactiveInvoke() { CancelInvoke("CancelInactive"); }

void PlayerControl::WaitforInput() { EndWait(); }

void PlayerControl::Reset() {
  CharacterControl* fighter = _characterControl.Get();
  if (!fighter) return;
  fighter->_currentHealth = fighter->_maximumHealth;
  for (const char* flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"}) fighter->SetAnimBool(flag, false);
  fighter->_state = AnimStates::IDLE;
  fighter->ResetTriggers();
  fighter->SetUIHealth();
}

}  // namespace game
