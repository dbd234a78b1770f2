// PlayerBot: what the self-playing player looks at and how it decides, frame by frame.
#include "level/PlayerBot.h"

#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/app/Application.h"
#include "platform/app/GameOptions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "world/BreakableObj.h"
#include "world/LevelItems.h"
#include "world/Orange.h"
#include "world/Weapons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game {

REGISTER_COMPONENT(PlayerBot);

namespace {

using engine::Key;
using engine::Vec3;

// Keys the bot may hold; the back key stays the person's.
constexpr Key kKeys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::V,
                         Key::Z,         Key::X,          Key::C,       Key::Space,     Key::P};

bool Alive(const CharacterControl& fighter) {
  return fighter._state != AnimStates::DEATH && fighter._currentHealth > 0;
}

// A blow on its way: a strike, a jump attack, or the jump that starts one.
bool Winding(AnimStates state) {
  return state == AnimStates::ATTACK || state == AnimStates::JUMPATTACK || state == AnimStates::JUMP;
}

// Reach along the street and across it within which a blow lands.
constexpr float kBlowReach = 1.35f;
constexpr float kLineUp = 0.4f;
constexpr float kTooClose = 0.45f;
// A grab seizes a fighter 0.7 to 1.3 ahead.
constexpr float kGrabNear = 0.7f;
// Frames the bot stands at the edge of the view with nobody in sight before it goes to look the
// other way.
constexpr int kLookBackFrames = 240;
// How far above or below the player's own height something is still in the picture.
constexpr float kViewHeightBand = 4.0f;
// Frames it goes after one pickup before it leaves it.
constexpr std::int64_t kGiveUpFrames = 300;
// A falling crate this near along and across the street lands on the bot.
constexpr float kCrateReach = 1.3f;
// Walking along the street and moving less than this in kStuckFrames frames: something is in the way.
constexpr float kStuckDistance = 0.15f;
constexpr int kStuckFrames = 45;
// Frames between two lines of the debug trace.
const std::int64_t kTraceFrames = std::getenv("CITRUS_BOT_TRACE") ? std::atoll(std::getenv("CITRUS_BOT_TRACE")) : 300;

}  // namespace

void PlayerBot::OnCreate() {
  const auto* options = GetRuntime().Service<engine::GameOptions>();
  // Its own generator: the bot's whims never move the game's random numbers.
  _random.Seed((options ? options->seed : engine::Random::kDefaultSeed) ^ 0xb07b07b07ull);
}

void PlayerBot::Tap(Key key) {
  // A press needs a frame with the key up before it.
  if (!_last.Held(key)) _out.SetHeld(key, true);
}

void PlayerBot::Walk(float leftRight, float upDown) {
  _out._axes.Set(engine::Axis::LeftRight, leftRight);
  _out._axes.Set(engine::Axis::UpDown, upDown);
  _out.SetHeld(Key::RightArrow, leftRight > 0.5f);
  _out.SetHeld(Key::LeftArrow, leftRight < -0.5f);
  _out.SetHeld(Key::UpArrow, upDown > 0.5f);
  _out.SetHeld(Key::DownArrow, upDown < -0.5f);
}

void PlayerBot::WalkTo(const Vec3& from, const Vec3& to, float nearEnough) {
  const float dz = to.z - from.z, dx = to.x - from.x;
  float leftRight = 0, upDown = 0;
  if (std::abs(dz) > nearEnough * 0.5f) leftRight = dz > 0 ? 1.0f : -1.0f;
  // Up on the stick walks away from the camera, toward smaller depth.
  if (std::abs(dx) > nearEnough * 0.5f) upDown = dx < 0 ? 1.0f : -1.0f;
  Walk(leftRight, upDown);
}

bool PlayerBot::InView(const GamePlayManager& level, const Vec3& at, float margin) const {
  // The view's stretch of the street, and not far above or below it (whatever fell off the end
  // of the street is gone from the picture).
  const float street = _viewHeight;
  return at.z >= level._left - margin && at.z <= level._right + margin && std::abs(at.y - street) < kViewHeightBand;
}

bool PlayerBot::GaveUp(const void* thing) const {
  return std::find(_givenUp.begin(), _givenUp.end(), thing) != _givenUp.end();
}

bool PlayerBot::Pursue(const void* thing) {
  // A pickup it cannot reach (up on something, stuck in a corner) is left where it lies; the
  // frames add up over every try, so two pickups it turns between are left too.
  if (++_pursued[thing] <= kGiveUpFrames) return true;
  _givenUp.push_back(thing);
  return false;
}

void PlayerBot::Unstick(const Vec3& p) {
  // Walking along the street and not getting on (a loading dock, a car, a crowd in the way):
  // round it, across the street toward the middle and then on, with a hop now and then.
  const float leftRight = _out._axes.Get(engine::Axis::LeftRight);
  if (std::abs(leftRight) < 0.5f || _frame < _detourUntil) {
    _stuckFrames = 0;
    _stuckAt = p;
  } else if (std::abs(p.z - _stuckAt.z) > kStuckDistance) {
    _stuckFrames = 0;
    _stuckAt = p;
  } else if (++_stuckFrames > kStuckFrames) {
    _detourUntil = _frame + _random.Range(40, 70);
    _detourWay = p.x > 0 ? 1.0f : -1.0f;  // up on the stick walks toward smaller depth
    if (_random.Range(0, 3) == 0) _hopAt = _frame + 1;
    _stuckFrames = 0;
  }
  if (_frame < _detourUntil) {
    _doing = "going round";
    _out._axes.Set(engine::Axis::UpDown, _detourWay);
    _out.SetHeld(Key::UpArrow, _detourWay > 0);
    _out.SetHeld(Key::DownArrow, _detourWay < 0);
  }
  if (_frame == _hopAt) Tap(Key::Space);
}

void PlayerBot::Publish() {
  auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls) return;
  engine::ScriptedInput& script = controls->Script();
  for (Key key : kKeys) script.SetKey(key, _out.Held(key));
  script.SetAxis(engine::Axis::LeftRight, _out._axes.Get(engine::Axis::LeftRight));
  script.SetAxis(engine::Axis::UpDown, _out._axes.Get(engine::Axis::UpDown));
}

void PlayerBot::OnUpdate() {
  ++_frame;
  _last = _out;
  _out = engine::ControlFrame{};
  if (!_timedOut && GetRuntime().GetTime().GameTime() > kTimeLimit) {
    _timedOut = true;
    engine::Log::Warn("bot: the level is still going after {:.0f} s of game time; the run stops here", kTimeLimit);
    if (auto* application = GetRuntime().Service<engine::Application>()) application->Quit();
  }
  CharacterControl* me = GetObject().GetComponent<CharacterControl>();
  GamePlayManager* level = me ? me->_gamePlayManager.Get() : nullptr;
  if (me && level && !level->_gameOver && !_timedOut && Alive(*me)) {
    Decide(*level, *me);
    Unstick(me->GetObject().Position());
  }
  Publish();
}

void PlayerBot::Decide(GamePlayManager& level, CharacterControl& me) {
  const Vec3 p = me.GetObject().Position();
  _viewHeight = p.y;
  if (_frame % kTraceFrames == 0) {  // a trace for --log-level debug: where everybody stands
    engine::Log::Debug("bot: frame {} at ({:.2f}, {:.2f}) {} health {:.1f}, {}, view {:.2f} .. {:.2f}, {} in play",
                       _frame, p.x, p.z, AnimStatesName(me._state), me._currentHealth, _doing, level._left, level._right,
                       level._activeEnemies.size());
    for (const auto& ref : level._activeEnemies)
      if (const EnemyControl* enemy = ref.Get(); enemy && enemy->_characterControl) {
        const Vec3 e = enemy->GetObject().Position();
        engine::Log::Debug("bot:   enemy at ({:.2f}, {:.2f}, {:.2f}) {} health {:.1f}", e.x, e.y, e.z,
                           AnimStatesName(enemy->_characterControl->_state), enemy->_characterControl->_currentHealth);
      }
  }
  const float health = me._maximumHealth > 0 ? me._currentHealth / me._maximumHealth : 1;

  // The enemies on screen, and which of them just started a blow toward the bot.
  std::map<const EnemyControl*, Seen> seen;
  const EnemyControl* target = nullptr;
  float targetDistance = 0;
  for (const auto& ref : level._activeEnemies) {
    const EnemyControl* enemy = ref.Get();
    if (!enemy || !enemy->GetObject().ActiveInHierarchy() || !enemy->_characterControl) continue;
    const CharacterControl& fighter = *enemy->_characterControl;
    const Vec3 e = enemy->GetObject().Position();
    if (!Alive(fighter) || !InView(level, e, 1.0f)) continue;
    Seen now = _seen.count(enemy) ? _seen[enemy] : Seen{};
    const float d = glm::distance(e, p);
    const bool winding = Winding(fighter._state);
    if (winding && !Winding(static_cast<AnimStates>(now.state))) {
      const int towardMe = p.z >= e.z ? 1 : -1;
      if (d < 2.5f && fighter._direction == towardMe && _random.Range(0, 100) < _skill.guardPercent)
        now.answerFrame = _frame + _skill.reactionFrames + _random.Range(0, _skill.reactionJitter + 1);
    }
    if (!winding) now.answerFrame = -1;
    if (now.answerFrame >= 0 && _frame >= now.answerFrame) {
      _guardUntil = _frame + _skill.guardFrames;
      now.answerFrame = -1;
    }
    now.state = static_cast<std::int32_t>(fighter._state);
    seen[enemy] = now;
    if (!target || d < targetDistance) target = enemy, targetDistance = d;
  }
  _seen = std::move(seen);

  // The power-up bar is full: into the powered mode while there is someone to fight.
  if (level._playerControl && level._playerControl->_powerUpCharacter && target && targetDistance < 4)
    Tap(Key::P);

  // A crate falling from the sky right above: out from under it (its shadow shows where).
  for (const BreakableObj* crate : GetScene().FindComponents<BreakableObj>()) {
    if (!crate->_throwed || crate->_lifted || !crate->GetObject().ActiveInHierarchy()) continue;
    const Vec3 c = crate->GetObject().Position();
    if (c.y < p.y + 1.5f || std::abs(c.z - p.z) > kCrateReach || std::abs(c.x - p.x) > kCrateReach) continue;
    if (_crateSeenAt < 0) _crateSeenAt = _frame;
    if (_frame - _crateSeenAt < _skill.reactionFrames) break;  // not noticed yet
    _doing = "out from under a crate";
    const float away = c.z <= p.z ? 1.0f : -1.0f;
    Walk(p.z + away > level._right - 0.5f || p.z + away < level._left + 0.5f ? -away : away, 0);
    return;
  }
  if (_frame - _crateSeenAt > 2 * _skill.reactionFrames + 60) _crateSeenAt = -1;

  if (_frame < _guardUntil) {
    _doing = "guarding";
    _out.SetHeld(Key::V, true);
    return;
  }

  // Hurt: a banana in sight, unless somebody stands right in the way.
  if (health < _skill.healthForBanana && (!target || targetDistance > 1.2f)) {
    const engine::Object* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : level._bananaTransform) {
      const engine::Object* banana = ref.Get();
      if (!banana || !banana->ActiveInHierarchy() || !InView(level, banana->Position(), 0) || GaveUp(banana)) continue;
      const float d = glm::distance(banana->Position(), p);
      if (!best || d < bestDistance) best = banana, bestDistance = d;
    }
    if (best && Pursue(best)) {
      _doing = "banana";
      WalkTo(p, best->Position(), 0.5f);
      return;
    }
  }

  // Empty hands and a weapon lying near, with nobody close: take it (a punch in reach picks it up).
  if (me._holdedWeaopons.empty() && (!target || targetDistance > 2.0f)) {
    const Weapons* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : LevelItems::Of(GetScene())._availableWeapons) {
      const Weapons* weapon = ref.Get();
      if (!weapon || weapon->_picked || weapon->_throwed || !weapon->GetObject().ActiveInHierarchy() ||
          GaveUp(weapon))
        continue;
      const Vec3 w = weapon->GetObject().Position();
      const float d = glm::distance(w, p);
      if (d > _skill.weaponReach || !InView(level, w, 0)) continue;
      if (!best || d < bestDistance) best = weapon, bestDistance = d;
    }
    if (best && Pursue(best)) {
      _doing = "weapon";
      if (bestDistance < best->_pickUpRange * 0.85f) {
        if (me._state == AnimStates::IDLE) Tap(Key::Z);
      } else {
        WalkTo(p, best->GetObject().Position(), 0.4f);
      }
      return;
    }
  }

  if (!target) {
    _comboLeft = 0;
    // Oranges lying in sight, then on down the street (or back, to look for whoever is left).
    const Orange* best = nullptr;
    float bestDistance = 0;
    for (Orange* orange : GetScene().FindComponents<Orange>()) {
      if (!orange->GetObject().ActiveInHierarchy() || !orange->_pickable || orange->IsTaken()) continue;
      const Vec3 o = orange->GetObject().Position();
      if (!InView(level, o, 0) || GaveUp(orange)) continue;
      const float d = glm::distance(o, p);
      if (!best || d < bestDistance) best = orange, bestDistance = d;
    }
    if (best && Pursue(best)) {
      _doing = "orange";
      WalkTo(p, best->GetObject().Position(), 0.6f);
      return;
    }
    _doing = _sweep > 0 ? "walking on" : "looking back";
    const std::int64_t alone = _frame - _noEnemySince;
    if (_sweep > 0 && p.z >= level._right - 0.3f && alone > kLookBackFrames) _sweep = -1;
    if (_sweep < 0 && p.z <= level._left + 0.3f) _sweep = 1;
    Walk(static_cast<float>(_sweep), 0);
    return;
  }
  _noEnemySince = _frame;
  _sweep = 1;
  _doing = "fighting";

  const Vec3 t = target->GetObject().Position();
  // Holding somebody: the next step of the grab before the victim slips away.
  if (me._state == AnimStates::GRAB) {
    if (_frame >= _nextBlow) {
      Tap(Key::C);
      _nextBlow = _frame + _skill.blowFrames + _random.Range(0, 4);
    }
    return;
  }
  // Carrying something: turn to the nearest enemy and throw it.
  if (me._lifting && me._state == AnimStates::IDLE) {
    const int way = t.z >= p.z ? 1 : -1;
    if (me._direction != way) {
      Walk(static_cast<float>(way), 0);
    } else if (_frame >= _nextBlow) {
      Tap(Key::C);
      _nextBlow = _frame + _skill.blowFrames;
    }
    return;
  }
  const float dz = t.z - p.z, dx = t.x - p.x;
  const int toward = dz >= 0 ? 1 : -1;
  const bool lined = std::abs(dx) <= kLineUp;
  const bool behind = me._direction != toward;
  float leftRight = 0, upDown = 0;
  if (std::abs(dx) > kLineUp * 0.6f) upDown = dx < 0 ? 1.0f : -1.0f;
  if (std::abs(dz) > kBlowReach * 0.8f) leftRight = static_cast<float>(toward);

  // Standing on top of each other no blow lands: step back along the street first.
  if (std::abs(dz) < kTooClose && _backOffUntil < _frame) {
    _backOffUntil = _frame + _random.Range(10, 18);
    _backOffWay = -me._direction;
  }
  if (_frame < _backOffUntil) {
    Walk(static_cast<float>(_backOffWay), upDown);
    return;
  }

  // A jump attack follows its take-off by a few frames.
  if (_frame - _jumpedAt == 8) {
    Tap(Key::Z);
    Walk(static_cast<float>(toward), 0);
    return;
  }

  const bool inReach = std::abs(dz) <= kBlowReach && lined;
  const bool free = me._state == AnimStates::IDLE || me._state == AnimStates::ATTACK;
  if (inReach && behind && _frame >= _nextBlow && me._state == AnimStates::IDLE) {
    // Somebody at the back: a rear punch turns round with the blow.
    Walk(static_cast<float>(toward), 0);
    Tap(Key::Z);
    _nextBlow = _frame + _skill.blowFrames;
    _comboLeft = 0;
    return;
  }
  // A raised guard parries blows but not a grab, which breaks it.
  const bool guarding = target->_characterControl->_state == AnimStates::DEFENCE;
  if (inReach && !behind && guarding && me._state == AnimStates::IDLE && _frame >= _nextBlow &&
      std::abs(dz) > kGrabNear && _random.Range(0, 100) < _skill.guardBreakPercent) {
    Tap(Key::C);
    _comboLeft = 0;
    _nextBlow = _frame + _skill.blowFrames + _random.Range(0, 4);
    Walk(0, upDown);
    return;
  }
  if (inReach && !behind && free && _frame >= _nextBlow) {
    if (_comboLeft == 0) {
      const int roll = _random.Range(0, 100);
      if (roll < _skill.grabPercent) {
        _comboKey = Key::C;
        _comboLeft = 1;
      } else if (roll < _skill.grabPercent + _skill.kickPercent) {
        _comboKey = Key::X;
        _comboLeft = _random.Range(2, 4);
      } else {
        _comboKey = Key::Z;
        _comboLeft = _random.Range(3, 5);
      }
    }
    Tap(_comboKey);
    --_comboLeft;
    _nextBlow = _frame + _skill.blowFrames + _random.Range(0, 4);
    if (_comboLeft == 0) _nextBlow += _random.Range(4, 13);
    Walk(0, upDown);
    return;
  }
  if (!inReach && !behind && lined && std::abs(dz) > 1.5f && std::abs(dz) < 2.3f && me._state == AnimStates::IDLE &&
      _frame >= _nextBlow && _frame % 20 == 0 && _random.Range(0, 100) < _skill.jumpAttackPercent) {
    Tap(Key::Space);
    _jumpedAt = _frame;
    _nextBlow = _frame + 30;
    Walk(static_cast<float>(toward), 0);
    return;
  }
  Walk(leftRight, upDown);
}

}  // namespace game
