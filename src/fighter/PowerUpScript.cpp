// PowerUpScript: the bar's value, its drain, and the moments it starts and ends the powered mode.
#include "fighter/PowerUpScript.h"

#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(PowerUpScript);

namespace {

// One full pulse takes 2π / 8, about 0.79 s.
constexpr float kReadyPulse = 8;  // radians per second of the waiting bar's pulse

}  // namespace

void PowerUpScript::OnCreate() {
  // Taken before any update can tint the bar, because ShowReady blends from this colour and
  // returns to it.
  if (const engine::Image* bar = _powerUpBar.Get()) _barColor = bar->GetColor();
  ResetUI();
}

PlayerControl* PowerUpScript::Player() const {
  GamePlayManager* level = _gamePlayManager.Get();
  return level ? level->_playerControl.Get() : nullptr;
}

void PowerUpScript::ResetUI() {
  ShowInfoText(false);
  _value = 0;
  Show();
  // Without a level or player only the bar and banner are reset. The waiting request is dropped
  // before the powered mode is ended.
  if (PlayerControl* player = Player()) {
    player->_powerUpCharacter = false;
    if (player->_poweredUp) EndPoweredMode(*player);
  }
}

void PowerUpScript::OnUpdate() {
  const engine::Time& time = GetTime();
  // A loop rather than a single test, so a long frame still leaves one sample per second and the
  // index stays equal to the second. With _nextSample at 1 and the time at 2.3, two equal samples
  // are added and the next is due at 3. They hold the value before this frame's drain.
  while (time.GameTime() >= _nextSample) {
    _record.fillPerSecond.push_back(_value);
    _nextSample += 1;
  }
  PlayerControl* player = Player();
  // Powered time is judged by the fighter's speed multiplier, not by _poweredUp, and is counted
  // before the early return below, so an empty bar does not stop it.
  if (const CharacterControl* fighter = player ? player->_characterControl.Get() : nullptr)
    if (fighter->_powerUpSpeedMultiplyer > 1) _record.poweredSeconds += time.DeltaTime();
  ShowReady(player && player->_powerUpCharacter);
  // 1. An empty bar, or a paused game: nothing drains.
  if (_value <= 0 || !(time.TimeScale() > 0)) return;
  // 2.
  _value = std::max(0.0f, _value - _dropValue * time.DeltaTime());
  Show();
  // 3.
  if (_value <= 0 && player && player->_poweredUp) EndPoweredMode(*player);
}

void PowerUpScript::SetPowerUpBarValue(float value) {
  // 1.
  _value = std::clamp(_value + value, 0.0f, 1.0f);
  _record.peak = std::max(_record.peak, _value);
  Show();
  PlayerControl* player = Player();
  if (!player) return;
  // 2. A full bar: the player transforms at the next idle moment.
  if (_value >= 1 && !player->_poweredUp) {
    // Further blows on a full bar find the request already set, so the log line appears once per
    // request.
    if (!player->_powerUpCharacter)
      engine::Log::Info("power-up: the bar is full at {:.1f} s", GetTime().GameTime());
    player->_powerUpCharacter = true;
  }
  // 3. An empty bar: the powered mode is over, and a transformation still waiting has nothing
  //    left to run on.
  if (_value <= 0) {
    player->_powerUpCharacter = false;
    if (player->_poweredUp) EndPoweredMode(*player);
  }
}

void PowerUpScript::EndPoweredMode(PlayerControl& player) {
  // The fighter, when there is one, handles the end of the mode itself; without one only the
  // controller's flag is left to clear.
  if (CharacterControl* fighter = player._characterControl.Get())
    fighter->PowerUpEnd();
  else
    player._poweredUp = false;
  ShowInfoText(false);
  engine::Log::Info("power-up: the powered mode ends at {:.1f} s", GetTime().GameTime());
}

void PowerUpScript::ShowInfoText(bool shown) {
  if (engine::Text* text = _powerUpInfoText.Get()) text->GetObject().SetActive(shown);
}

void PowerUpScript::Show() {
  if (engine::Image* bar = _powerUpBar.Get()) bar->SetFillAmount(_value);
}

void PowerUpScript::ShowReady(bool ready) {
  engine::Image* bar = _powerUpBar.Get();
  if (!bar) return;
  // Maps the sine's range of -1 to 1 onto a blend of 0 to 1, where 0 is the bar's own colour and 1
  // the ready colour.
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(GetTime().GameTime()) * kReadyPulse);
  bar->SetColor(ready ? engine::Color::Lerp(_barColor, _readyColor, pulse) : _barColor);
}

void PowerUpScript::NoteBlow(bool dealt, bool powered, float nominal, float lost) {
  // Bound by reference, so the additions below go into the record itself. A blow the player takes
  // while powered, for example, lands in takenPowered.
  PowerUpRecord::Blows& blows = dealt ? (powered ? _record.dealtPowered : _record.dealtNormal)
                                      : (powered ? _record.takenPowered : _record.takenNormal);
  ++blows.count;
  blows.nominal += nominal;
  blows.lost += lost;
}

void PowerUpScript::NotePowerUp() {
  ++_record.powerUps;
  engine::Log::Info("power-up: the powered mode starts at {:.1f} s", GetTime().GameTime());
}

}  // namespace game
