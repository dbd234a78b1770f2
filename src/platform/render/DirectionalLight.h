// DirectionalLight: the sun of a scene. Light travels along its object's forward (+z) axis;
// the ambient colour lights every surface evenly. The renderer uses the first enabled one.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
  COMPONENT_TYPE(DirectionalLight)

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_color);
    FIELD(_intensity);
    FIELD(_ambient);
  }

  // The direction light travels in, world space (unit length).
  Vec3 Direction() const;
  static DirectionalLight* Main(const Scene& scene);

  Color _color{1.0f, 0.96f, 0.88f, 1};    // warm white
  float _intensity = 1;
  Color _ambient{0.36f, 0.39f, 0.5f, 1};   // cool fill, so shadowed sides stay readable
};

}  // namespace engine
