// OpacityGroup registration; the traversal applies the group (UiTraversal.cpp).
#include "platform/ui/OpacityGroup.h"

#include "platform/core/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(OpacityGroup);

}  // namespace engine
