// TextEffect: cycles a label's colour along a gradient and back, start to end to start every
// 2 / speed seconds of game time (HUD and menu decorations).
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Curve.h"

namespace engine {
class Text;
}

namespace game {

class TextEffect : public engine::Component {
public:
  COMPONENT_TYPE(TextEffect)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(ColorTransition);
    FIELD(speed);
  }

  // 0..1..0 as x runs over 0..1..2, repeating.
  static float PingPong(float x);

  void OnStart() override;
  void OnUpdate() override;

  engine::Ref<engine::Text> text;  // the label on this object, found before the first frame
  engine::Gradient ColorTransition;
  float speed = 3.5f;
};

}  // namespace game
