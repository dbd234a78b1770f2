// AnimationO's authored fields.
#include "fighter/AnimationO.h"

namespace game {

void AnimationO::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_animation);
  FIELD(_animationSpeed);
  FIELD(_mirrorAnimation);
}

}  // namespace game
