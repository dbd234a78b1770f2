// AttackSet: a group of attacks, shared by every fighter template that references it — a combo
// played in list order, or a pool one attack is drawn from per use.
#pragma once

#include "fighter/AttackO.h"

#include <vector>

namespace game {

struct AttackSet {
  void DescribeFields(engine::FieldVisitor& visitor);

  bool _comboStyle = false;  // true: a combo in list order; false: one drawn at random per use
  std::vector<AttackO> _attacks;
};

}  // namespace game
