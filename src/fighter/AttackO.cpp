// AttackO's authored fields.
#include "fighter/AttackO.h"

namespace game {

// A member missing from this list is not visited, so loading would leave it at its default.
void AttackO::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(Attack);
  FIELD(_attackType);
  FIELD(_attackDirection);
  FIELD(_hitPosition);
  FIELD(_poweredAttack);
  FIELD(_knockDown);
  FIELD(CollSize);
  FIELD(_customReactions);
}

}  // namespace game
