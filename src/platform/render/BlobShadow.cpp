// BlobShadow: registration and visibility.
#include "platform/render/BlobShadow.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace engine {

REGISTER_COMPONENT(BlobShadow);

// Opacity and size are compared strictly, so a disc with either at zero or below is not visible.
bool BlobShadow::IsVisible() const {
  return IsEnabled() && GetObject().ActiveInHierarchy() && !GetObject().IsPendingRemoval() && _opacity > 0 && _size > 0;
}

}  // namespace engine
