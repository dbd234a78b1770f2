// GrabAnimations' authored fields.
#include "fighter/GrabAnimations.h"

namespace game {

// GrabSet uses this record for its steps and its release, so changes here reach both.
void GrabAnimations::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(Attack);
  FIELD(AttackIdle);
  FIELD(Reaction);
  FIELD(ReactionIdle);
  FIELD(_animSpeed);
  FIELD(_hitPosition);
}

}  // namespace game
