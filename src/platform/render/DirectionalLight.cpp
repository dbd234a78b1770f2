// DirectionalLight: direction and lookup.
#include "platform/render/DirectionalLight.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {

REGISTER_COMPONENT(DirectionalLight);

Vec3 DirectionalLight::Direction() const { return glm::normalize(GetObject().Forward()); }

// Takes the first enabled light in the order FindComponents gives; null when none is enabled, so
// callers must check the result.
DirectionalLight* DirectionalLight::Main(const Scene& scene) {
  for (DirectionalLight* light : scene.FindComponents<DirectionalLight>())
    if (light->IsEnabled()) return light;
  return nullptr;
}

}  // namespace engine
