// AudioListener: registration under its authored name.
#include "platform/audio/AudioListener.h"

#include "platform/core/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

}  // namespace engine
