// BlobShadow: a soft dark disc drawn flat under its object (at the object's position, facing
// up). The game places and scales the object; disabling the component or switching the
// object off hides the disc.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class BlobShadow : public Component {
public:
  COMPONENT_TYPE(BlobShadow)

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_size);
    FIELD(_opacity);
  }

  bool IsVisible() const;

  float _size = 1;        // diameter in world units, times the object's x/z scale
  float _opacity = 0.5f;  // darkness at the centre, 0..1
};

}  // namespace engine
