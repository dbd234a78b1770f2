// Mesh: triangles on the CPU, as the mesh builders make them and the renderer uploads them.
// A mesh is a shape that the renderer stretches to a MeshRenderer's size without distorting
// rounded parts: a vertex's place at a given size is  core * CoreExtent(size) + position * Radius(size).
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
  Vec3 position{0};       // rounded shapes: unit direction of the rounded part; others: place at size 1
  Vec3 core{0};           // -1, 0 or +1 per axis: the side of the shape's flat core this vertex sits on
  Vec3 normal{0, 1, 0};   // shading normal at size 1
  Vec3 outlineNormal{0};  // smooth normal the outline hull is pushed along (shared across hard edges)
  Color color;            // per-vertex colour, multiplied by the renderer's colour
};

// How a shape follows its size.
enum class MeshStretch {
  Linear,      // every axis scales with the size (box, sphere, cylinder, plane, merged meshes)
  Capsule,     // y-core grows with the height; the round ends keep their shape
  RoundedBox,  // a core box grows; the corner radius follows the smallest side
};

// Where a shape's vertices go at one size: the core extent and the radius per axis.
struct MeshStretchScale {
  Vec3 coreExtent{0};
  Vec3 radius{1};
};

class Mesh {
public:
  std::vector<MeshVertex> _vertices;     // shared corners are welded only where normals agree
  std::vector<std::uint32_t> _indices;   // triangles, counter-clockwise seen from outside
  MeshStretch _stretch = MeshStretch::Linear;

  MeshStretchScale StretchScale(const Vec3& size) const;
  // The same mesh with its vertices placed for `size` (a Linear mesh afterwards).
  Mesh Baked(const Vec3& size) const;
  int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
  // Axis-aligned bounds of the vertices at `size` (min, max).
  std::pair<Vec3, Vec3> Bounds(const Vec3& size = Vec3(1)) const;
};

}  // namespace engine
