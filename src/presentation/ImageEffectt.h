// ImageEffectt: cycles an image's colour along a gradient and back, as TextEffect does for a
// label.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Curve.h"

namespace engine {
class Image;
}

namespace game {

class ImageEffectt : public engine::Component {
public:
  COMPONENT_TYPE(ImageEffectt)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(ColorTransition);
    FIELD(speed);
  }

  void OnCreate() override;
  void OnUpdate() override;

  engine::Ref<engine::Image> image;  // the image on this object, found at creation
  engine::Gradient ColorTransition;
  float speed = 3.5f;
};

}  // namespace game
