// PlayerControl: the roster record, the upgraded stats and the inactivity timer.
#include "controllers/PlayerControl.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <string>

namespace game {

REGISTER_COMPONENT(PlayerControl);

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

void PlayerControl::UpdateProc() {}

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

}  // namespace game
