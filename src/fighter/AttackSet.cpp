// AttackSet's authored fields.
#include "fighter/AttackSet.h"

namespace game {

void AttackSet::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_comboStyle);
  FIELD(_attacks);
}

}  // namespace game
