/*
 * Registers the component type, which adds no behaviour of its own.
 */
#include "services/GAnalytics.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(GAnalytics);

}  // namespace game
