// GrabSet's authored fields (the run-time cursor is not one of them).
#include "fighter/GrabSet.h"

namespace game {

void GrabSet::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_grapPosition);
  FIELD(_releaseTime);
  FIELD(_grabbCombos);
  FIELD(_escape);
}

}  // namespace game
