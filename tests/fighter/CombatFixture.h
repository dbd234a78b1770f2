// The street fixture with fighters ready to trade blows: known health and damage, the player
// active, enemies that neither dodge, guard nor resist a grab unless a test says so, and the
// sets of every attack and grab kind resolved.
#pragma once

#include "FighterFixture.h"

namespace fightertest {

struct CombatFixture : FighterFixture {
  // A fighter with every attack set a template names.
  Fighter Fighter_(bool isPlayer, Vec3 position) {
    Fighter f = Spawn(isPlayer, position, [](Fighter& f) {
      CharacterControl& c = *f.control;
      c._punchBacks._path = "sets/PunchBack";
      c._kickBacks._path = "sets/KickBack";
      c._jumpPunches._path = "sets/JumpPunch";
      c._jumpKicks._path = "sets/JumpKick";
      c._groundPunches._path = "sets/GroundPunch";
      c._groundKicks._path = "sets/GroundKick";
      c._standUpTime = 1.5f;
      c._grabEmpty._animation = "animation/clips/GrabEmpty";
      c._standingGrabs.push_back({"sets/CollarGrab", nullptr});
      c._groundGrabs.push_back({"sets/GroundGrab", nullptr});
    });
    CharacterControl& c = *f.control;
    c._maximumHealth = c._currentHealth = 100;
    c._punchDamage = 2;
    c._kickDamage = 3;
    c._grabDamage = 4;
    if (f.player) {
      f.player->_inactive = false;
      f.player->_waitForInput = false;
      f.player->_eskivFreq = 0;
    }
    if (f.enemy) {
      f.enemy->_eskivFreq = 0;
      f.enemy->_defenceFreq = -1;  // never guards
      f.enemy->_avoidGrabFreq = -1;  // never resists a grab
    }
    return f;
  }
  Fighter Player(Vec3 position = Vec3(0)) { return Fighter_(true, position); }
  Fighter Enemy(Vec3 position) { return Fighter_(false, position); }

  // The attack a blow is made of.
  static game::AttackO Blow(game::AttackType type, bool heavy = false, bool knock = false,
                            game::AttackDirection side = game::AttackDirection::Left) {
    game::AttackO a;
    a.Attack._animation = "animation/clips/PunchJab";
    a._attackType = type;
    a._attackDirection = side;
    a._hitPosition = 1.5f;
    a._poweredAttack = heavy;
    a._knockDown = knock;
    a.CollSize = Vec2(1.1f, 0.35f);
    return a;
  }
  // `victim` hit by `attack` from the front (the hitter faces it) or from behind.
  static void Hit(Fighter& victim, const game::AttackO& attack, float damage, bool fromFront = true,
                  game::Weapons* weapon = nullptr) {
    victim.control->_attackDirection = fromFront ? -victim.control->_direction : victim.control->_direction;
    victim.control->MakeReaction(attack, damage, weapon, weapon != nullptr, true);
  }
  static float Lost(const Fighter& f) { return f.control->_maximumHealth - f.control->_currentHealth; }
};

}  // namespace fightertest
