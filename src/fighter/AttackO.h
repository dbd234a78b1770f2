// AttackO: one attack — the attacker's clip and what the blow does to whoever it reaches.
#pragma once

#include "fighter/AnimationO.h"
#include "fighter/AttackDirection.h"
#include "fighter/AttackType.h"
#include "platform/core/Math.h"

#include <vector>

namespace game {

struct AttackO {
  void DescribeFields(engine::FieldVisitor& visitor);

  AnimationO Attack;                                         // the attacker's animation
  AttackType _attackType = AttackType::FaceAttack;           // height class: dodging and reaction family
  AttackDirection _attackDirection = AttackDirection::Left;  // the victim's left or right reactions
  float _hitPosition = 0;                                    // height above the victim's origin of the hit effect
  bool _poweredAttack = false;                               // heavy blow: heavy reaction, longer immunity
  bool _knockDown = false;                                   // the blow knocks the victim down
  engine::Vec2 CollSize{0};                                  // hit box: x length in front, y half-height
  std::vector<AnimationO> _customReactions;                  // when not empty, the victim's reaction comes from here
};

}  // namespace game
