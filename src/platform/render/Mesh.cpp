// Mesh: stretching a shape to a size.
#include "platform/render/Mesh.h"

#include <algorithm>
#include <limits>

namespace engine {

MeshStretchScale Mesh::StretchScale(const Vec3& size) const {
  switch (_stretch) {
    case MeshStretch::Linear:
      return {Vec3(0), size};
    case MeshStretch::Capsule: {
      // The smallest side limits the radius. Size (1, 2, 1) gives radius 0.5 and core 0.5, so the
      // top is at 0.5 + 0.5 = 1, half the height.
      float radius = std::min({size.x, size.z, size.y}) * 0.5f;
      return {Vec3(0, std::max(size.y * 0.5f - radius, 0.0f), 0), Vec3(size.x * 0.5f, radius, size.z * 0.5f)};
    }
    case MeshStretch::RoundedBox: {
      // Size (1, 2, 1) gives radius 0.2 and core (0.3, 0.8, 0.3), which add up to the half size.
      float radius = std::min({size.x, size.y, size.z}) * 0.2f;
      return {glm::max(size * 0.5f - Vec3(radius), Vec3(0)), Vec3(radius)};
    }
  }
  return {};
}

Mesh Mesh::Baked(const Vec3& size) const {
  MeshStretchScale scale = StretchScale(size);
  // Keeps the normal divisions below from dividing by zero when a side is 0.
  Vec3 safeRadius = glm::max(scale.radius, Vec3(1e-6f));
  Mesh baked = *this;
  baked._stretch = MeshStretch::Linear;
  for (MeshVertex& v : baked._vertices) {
    v.position = v.core * scale.coreExtent + v.position * scale.radius;
    // Normals of a stretched surface follow the inverse of the stretch.
    v.normal = glm::normalize(v.normal / safeRadius);
    // A zero outline normal stays zero, since normalizing it would give NaN.
    if (glm::dot(v.outlineNormal, v.outlineNormal) > 0) v.outlineNormal = glm::normalize(v.outlineNormal / safeRadius);
    // The core offset is now part of the position.
    v.core = Vec3(0);
  }
  return baked;
}

std::pair<Vec3, Vec3> Mesh::Bounds(const Vec3& size) const {
  MeshStretchScale scale = StretchScale(size);
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const MeshVertex& v : _vertices) {
    Vec3 p = v.core * scale.coreExtent + v.position * scale.radius;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Without vertices, lo and hi still hold their inverted starting limits.
  if (_vertices.empty()) return {Vec3(0), Vec3(0)};
  return {lo, hi};
}

}  // namespace engine
