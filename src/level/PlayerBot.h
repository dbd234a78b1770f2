// PlayerBot: the self-playing player (--bot). It sits on the player's fighter and plays the level
// through the virtual controls alone, the way a person at the keyboard would: each frame it looks
// at what the screen shows (where the fighters stand and what they are doing, their health bars,
// weapons, bananas and oranges lying in the street, the power-up bar) and decides which keys to
// hold and where to push the stick in the next frame. It never changes the game's state and
// never reads what a player cannot see (the game's random numbers, the enemies' timers).
//
// Its own decisions (reaction delays, which combo, when to guard) come from a generator of its
// own, seeded from the run's seed, so the same seed plays the same fight and a recorded bot run
// plays back without the bot.
//
// Life cycle: added by the level set-up when the run asks for the bot; OnUpdate every frame
// until the level ends. A run that goes on past kTimeLimit seconds of game time is stopped and
// reported as "timeout", so a stuck level shows up instead of running for ever.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/ControlFrame.h"
#include "platform/time/Random.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class Object;
}

namespace game {

class CharacterControl;
class EnemyControl;
class GamePlayManager;

class PlayerBot : public engine::Component {
public:
  COMPONENT_TYPE(PlayerBot)

  // How well the bot plays: the same for every level and difficulty (the content makes a level
  // hard, not a weaker bot). A person's reaction time, a guard that is sometimes too late or
  // forgotten, a steady but not machine-perfect rhythm of blows.
  struct Skill {
    int reactionFrames = 12;        // frames from an enemy's wind-up to the bot's answer
    int reactionJitter = 6;         // up to this many frames more
    int guardPercent = 55;          // chance of raising the guard against a blow it saw coming
    int guardFrames = 24;           // how long the guard is held
    int blowFrames = 7;             // frames between two presses of a combo
    int grabPercent = 12;           // chance that an exchange starts with a grab
    int kickPercent = 35;           // chance that an exchange is a kick combo
    int guardBreakPercent = 50;     // chance of grabbing a guarding enemy in reach (breaks the guard)
    int jumpAttackPercent = 4;      // chance of a jump attack from just out of reach
    float healthForBanana = 0.8f;   // goes for a banana below this share of its health
    float weaponReach = 3.5f;       // goes for a free weapon this near, when no enemy is close
  };

  // The game seconds after which the run is stopped as a timeout.
  static constexpr double kTimeLimit = 900;

  void OnCreate() override;
  void OnUpdate() override;

  // The run went past kTimeLimit and was stopped.
  bool TimedOut() const { return _timedOut; }
  // What the bot holds this frame (the controls the game reads in the next one).
  const engine::ControlFrame& Controls() const { return _out; }

  Skill _skill;

private:
  struct Seen {  // what the bot remembers of one enemy from the last frame
    std::int32_t state = 0;
    std::int64_t answerFrame = -1;  // when it answers the wind-up it saw (guard), -1: none
    bool guard = false;
  };

  void Decide(GamePlayManager& level, CharacterControl& me);
  void Tap(engine::Key key);                     // pressed in the next frame, released after
  void Walk(float leftRight, float upDown);      // stick and arrow keys
  void WalkTo(const engine::Vec3& from, const engine::Vec3& to, float nearEnough);
  bool InView(const GamePlayManager& level, const engine::Vec3& at, float margin) const;
  void Publish();                                // hands _out to the scripted controls
  // Goes after `thing` (a pickup); false once it has tried for too long, and from then on
  // GaveUp(thing) is true.
  bool Pursue(const void* thing);
  // After the decision: when a walk along the street has not got on for a while, it goes round.
  void Unstick(const engine::Vec3& p);
  bool GaveUp(const void* thing) const;

  engine::Random _random{1};
  engine::ControlFrame _out;      // this frame's decision
  engine::ControlFrame _last;     // the last frame's, to release a tap before pressing again
  std::int64_t _frame = 0;
  float _viewHeight = 0;          // the player's height: the street the picture shows
  std::int64_t _nextBlow = 0;     // no attack press before this frame
  std::int64_t _guardUntil = -1;  // the guard is held until this frame
  int _comboLeft = 0;             // presses left in the current exchange
  engine::Key _comboKey = engine::Key::Z;
  std::int64_t _crateSeenAt = -1;  // a falling crate above it was first seen then
  std::int64_t _jumpedAt = -100;  // a jump attack: the blow follows a few frames later
  std::int64_t _backOffUntil = -1;  // stepping back from an enemy too close to hit
  int _backOffWay = 1;
  engine::Vec3 _stuckAt{0};        // where a walk along the street last got on
  int _stuckFrames = 0;
  std::int64_t _detourUntil = -1;   // going round something in the way until then
  float _detourWay = 1;
  std::int64_t _hopAt = -1;
  int _sweep = 1;                 // the way to walk when nobody is in sight
  std::int64_t _noEnemySince = 0;
  std::map<const EnemyControl*, Seen> _seen;
  std::map<const void*, std::int64_t> _pursued;  // frames spent going for each pickup
  std::vector<const void*> _givenUp;  // pickups it could not reach
  const char* _doing = "starting";   // for the debug trace
  bool _timedOut = false;
};

}  // namespace game
