// AudioListener: marks the object that hears the scene (the main camera). Sound is not
// spatial, so it carries no settings; it exists so scenes can say where the listener is.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
  COMPONENT_TYPE(AudioListener)
};

}  // namespace engine
