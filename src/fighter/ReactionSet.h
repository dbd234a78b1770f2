// ReactionSet: a fighter's reaction animations, eighteen lists; each use draws one entry of the
// list the reaction rules pick, uniformly at random.
#pragma once

#include "fighter/AnimationO.h"

#include <vector>

namespace game {

struct ReactionSet {
  void DescribeFields(engine::FieldVisitor& visitor);

  std::vector<AnimationO> _leftFaceWeak;
  std::vector<AnimationO> _rightFaceWeak;
  std::vector<AnimationO> _leftFaceHeavy;
  std::vector<AnimationO> _rightFaceHeavy;
  std::vector<AnimationO> _leftBodyWeak;
  std::vector<AnimationO> _rightBodyWeak;
  std::vector<AnimationO> _leftBodyHeavy;
  std::vector<AnimationO> _rightBodyHeavy;
  std::vector<AnimationO> _leftLegWeak;
  std::vector<AnimationO> _rightLegWeak;
  std::vector<AnimationO> _leftLegHeavy;
  std::vector<AnimationO> _rightLegHeavy;
  std::vector<AnimationO> _ground;         // hit while lying
  std::vector<AnimationO> _leftFaceEskiv;  // dodges
  std::vector<AnimationO> _rightFaceEskiv;
  std::vector<AnimationO> _diesGround;      // death while knocking down or lying
  std::vector<AnimationO> _diesStandingUp;  // death while getting up
  std::vector<AnimationO> _diesStand;       // death otherwise
};

}  // namespace game
