// ReactionSet's authored fields, in their fixed order.
#include "fighter/ReactionSet.h"

namespace game {

// The twelve hit lists run face, body, leg, with weak before heavy and left before right; the
// ground, dodge and death lists follow. A new list needs its own line here to be visited.
void ReactionSet::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_leftFaceWeak);
  FIELD(_rightFaceWeak);
  FIELD(_leftFaceHeavy);
  FIELD(_rightFaceHeavy);
  FIELD(_leftBodyWeak);
  FIELD(_rightBodyWeak);
  FIELD(_leftBodyHeavy);
  FIELD(_rightBodyHeavy);
  FIELD(_leftLegWeak);
  FIELD(_rightLegWeak);
  FIELD(_leftLegHeavy);
  FIELD(_rightLegHeavy);
  FIELD(_ground);
  FIELD(_leftFaceEskiv);
  FIELD(_rightFaceEskiv);
  FIELD(_diesGround);
  FIELD(_diesStandingUp);
  FIELD(_diesStand);
}

}  // namespace game
