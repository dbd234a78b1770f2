// MeshRenderer: resolving the mesh to draw.
#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/MeshBuilder.h"

namespace engine {

// Chooses between a mesh set from code and a primitive looked up by name, caching the lookup until
// the name changes.
REGISTER_COMPONENT(MeshRenderer);

// Forgetting the cached primitive makes ResolvedMesh look `_mesh` up afresh once the custom mesh
// is gone.
void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
  _custom = std::move(mesh);
  _resolvedName.clear();
  _resolved.reset();
}

const std::shared_ptr<const Mesh>& MeshRenderer::ResolvedMesh() {
  if (_custom) return _custom;
  // A null result never counts as cached, so an unknown name is looked up again on each call.
  if (!_resolved || _resolvedName != _mesh) {
    _resolvedName = _mesh;
    _resolved = MeshBuilder::Primitive(_mesh);
    if (!_resolved)
      Log::WarnOnce("MeshRenderer._mesh:" + _mesh,
                    "MeshRenderer on '" + GetObject().Name() + "': unknown _mesh '" + _mesh + "', nothing drawn");
  }
  return _resolved;
}

bool MeshRenderer::IsVisible() const { return IsEnabled() && GetObject().ActiveInHierarchy() && !GetObject().IsPendingRemoval(); }

}  // namespace engine
