// MeshBuilder: primitives and assembled meshes.
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// One sample along a face's tangent axis of a rounded shape: which side of the core it lies
// on and the tangent of its angle from the face's normal.
struct EdgeSample {
  float core;
  float slope;
};

// Samples from one edge of a face to the other. A split axis has a flat core between its two
// halves (two samples at slope 0); an unsplit axis is fully round.
std::vector<EdgeSample> EdgeSamples(int steps, bool split) {
  std::vector<EdgeSample> samples;
  for (int i = 0; i <= steps; ++i)
    samples.push_back({split ? -1.0f : 0.0f, -std::tan(kPi / 4 * float(steps - i) / float(steps))});
  for (int i = split ? 0 : 1; i <= steps; ++i)
    samples.push_back({split ? 1.0f : 0.0f, std::tan(kPi / 4 * float(i) / float(steps))});
  return samples;
}

void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh._indices.insert(mesh._indices.end(), {a, b, c, a, c, d});
}

// Vertices alike in every attribute become one, so the vertex shader runs once for each: the
// faces of a rounded shape meet along seams where both sides made the same vertex.
void Weld(Mesh& mesh) {
  std::map<std::array<float, 16>, std::uint32_t> index;
  std::vector<MeshVertex> kept;
  std::vector<std::uint32_t> remap(mesh._vertices.size());
  for (std::size_t i = 0; i < mesh._vertices.size(); ++i) {
    const MeshVertex& v = mesh._vertices[i];
    const std::array<float, 16> key = {v.position.x,      v.position.y,      v.position.z,      v.core.x,
                                       v.core.y,          v.core.z,          v.normal.x,        v.normal.y,
                                       v.normal.z,        v.outlineNormal.x, v.outlineNormal.y, v.outlineNormal.z,
                                       v.color.r,         v.color.g,         v.color.b,         v.color.a};
    const auto [it, fresh] = index.emplace(key, static_cast<std::uint32_t>(kept.size()));
    if (fresh) kept.push_back(v);
    remap[i] = it->second;
  }
  for (std::uint32_t& i : mesh._indices) i = remap[i];
  mesh._vertices = std::move(kept);
}

// A sphere laid out as an inflated cube; `split` says which axes have a flat core (capsule:
// y only; rounded box: all three; sphere: none).
Mesh RoundedShape(int steps, const std::array<bool, 3>& split, MeshStretch stretch, float radius) {
  Mesh mesh;
  mesh._stretch = stretch;
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;  // u x v points along +axis
    std::vector<EdgeSample> us = EdgeSamples(steps, split[u]);
    std::vector<EdgeSample> vs = EdgeSamples(steps, split[v]);
    for (float side : {1.0f, -1.0f}) {
      auto base = static_cast<std::uint32_t>(mesh._vertices.size());
      for (const EdgeSample& su : us)
        for (const EdgeSample& sv : vs) {
          Vec3 dir(0), core(0);
          dir[axis] = side;
          dir[u] = su.slope;
          dir[v] = sv.slope;
          dir = glm::normalize(dir);
          core[axis] = split[axis] ? side : 0.0f;
          core[u] = su.core;
          core[v] = sv.core;
          mesh._vertices.push_back({dir * radius, core, dir, dir, Color()});
        }
      auto row = static_cast<std::uint32_t>(vs.size());
      for (std::uint32_t i = 0; i + 1 < us.size(); ++i)
        for (std::uint32_t j = 0; j + 1 < row; ++j) {
          std::uint32_t a = base + i * row + j, b = base + (i + 1) * row + j;
          std::uint32_t c = base + (i + 1) * row + j + 1, d = base + i * row + j + 1;
          if (side > 0) AddQuad(mesh, a, b, c, d);
          else AddQuad(mesh, a, d, c, b);
        }
    }
  }
  Weld(mesh);
  return mesh;
}

}  // namespace

Mesh MeshBuilder::Box() {
  Mesh mesh;
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float side : {1.0f, -1.0f}) {
      auto base = static_cast<std::uint32_t>(mesh._vertices.size());
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const auto& c : corners) {
        Vec3 p(0), n(0);
        p[axis] = side * 0.5f;
        p[u] = c[0] * 0.5f;
        p[v] = c[1] * 0.5f;
        n[axis] = side;
        mesh._vertices.push_back({p, Vec3(0), n, glm::normalize(p), Color()});
      }
      if (side > 0) AddQuad(mesh, base, base + 1, base + 2, base + 3);
      else AddQuad(mesh, base, base + 3, base + 2, base + 1);
    }
  }
  return mesh;
}

// A box whose edges and corners are cut by one bevel each, shaded round: every vertex keeps the
// normal of the face it sits on, so each bevel blends from one face's light to the next. 24
// vertices and 44 triangles, against 96 and 108 for the same box rounded in two steps: fighters
// are built of a dozen of these, and a software rasteriser pays for every triangle drawn twice
// (the surface and its ink outline). At the size figures are drawn the two cannot be told apart.
Mesh MeshBuilder::RoundedBox() {
  Mesh mesh;
  mesh._stretch = MeshStretch::RoundedBox;
  // The vertex at core corner `corner` (a sign per axis, bit set = +) on the face along `axis`.
  auto vertex = [](int corner, int axis) { return static_cast<std::uint32_t>(corner * 3 + axis); };
  auto sign = [](int corner, int axis) { return (corner >> axis) & 1 ? 1.0f : -1.0f; };
  for (int corner = 0; corner < 8; ++corner)
    for (int axis = 0; axis < 3; ++axis) {
      const Vec3 core(sign(corner, 0), sign(corner, 1), sign(corner, 2));
      Vec3 normal(0);
      normal[axis] = core[axis];
      mesh._vertices.push_back({normal, core, normal, normal, Color()});
    }
  // Every polygon is convex around the origin: wind it so it faces away from the centre.
  auto outward = [&](std::vector<std::uint32_t> ring) {
    auto at = [&](std::uint32_t i) { return mesh._vertices[i].core + mesh._vertices[i].position; };
    const Vec3 a = at(ring[0]), b = at(ring[1]), c = at(ring[2]);
    if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::reverse(ring.begin(), ring.end());
    for (std::size_t i = 1; i + 1 < ring.size(); ++i)
      mesh._indices.insert(mesh._indices.end(), {ring[0], ring[i], ring[i + 1]});
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int side = 0; side < 2; ++side) {
      // The flat face: its four corners, in order round it.
      auto corner = [&](int cu, int cv) { return (side << axis) | (cu << u) | (cv << v); };
      outward({vertex(corner(0, 0), axis), vertex(corner(1, 0), axis), vertex(corner(1, 1), axis), vertex(corner(0, 1), axis)});
    }
    // The four bevels along this axis: between the faces along u and v at each core edge.
    for (int cu = 0; cu < 2; ++cu)
      for (int cv = 0; cv < 2; ++cv) {
        const int low = (cu << u) | (cv << v), high = low | (1 << axis);
        outward({vertex(low, u), vertex(high, u), vertex(high, v), vertex(low, v)});
      }
  }
  // The corners: one triangle between the three faces that meet there.
  for (int corner = 0; corner < 8; ++corner) outward({vertex(corner, 0), vertex(corner, 1), vertex(corner, 2)});
  return mesh;
}
Mesh MeshBuilder::Capsule() { return RoundedShape(1, {false, true, false}, MeshStretch::Capsule, 1.0f); }
Mesh MeshBuilder::Sphere() { return RoundedShape(2, {false, false, false}, MeshStretch::Linear, 0.5f); }

Mesh MeshBuilder::Cylinder(int segments) {
  Mesh mesh;
  segments = segments < 3 ? 3 : segments;
  auto ring = [&](float y, bool side) {
    auto base = static_cast<std::uint32_t>(mesh._vertices.size());
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * float(i % segments) / float(segments);
      Vec3 radial(std::sin(a), 0, std::cos(a));
      Vec3 n = side ? radial : Vec3(0, y > 0 ? 1 : -1, 0);
      Vec3 outline = glm::normalize(radial + Vec3(0, y > 0 ? 1 : -1, 0));
      mesh._vertices.push_back({radial * 0.5f + Vec3(0, y, 0), Vec3(0), n, outline, Color()});
    }
    return base;
  };
  std::uint32_t bottom = ring(-0.5f, true), top = ring(0.5f, true);
  for (int i = 0; i < segments; ++i)
    AddQuad(mesh, bottom + i, bottom + i + 1, top + i + 1, top + i);
  for (float y : {0.5f, -0.5f}) {
    std::uint32_t rim = ring(y, false);
    auto centre = static_cast<std::uint32_t>(mesh._vertices.size());
    Vec3 n(0, y > 0 ? 1 : -1, 0);
    mesh._vertices.push_back({Vec3(0, y, 0), Vec3(0), n, n, Color()});
    for (int i = 0; i < segments; ++i) {
      if (y > 0) mesh._indices.insert(mesh._indices.end(), {centre, rim + i, rim + i + 1});
      else mesh._indices.insert(mesh._indices.end(), {centre, rim + i + 1, rim + i});
    }
  }
  Weld(mesh);
  return mesh;
}

Mesh MeshBuilder::Plane() {
  Mesh mesh;
  const float corners[4][2] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  for (const auto& c : corners) mesh._vertices.push_back({Vec3(c[0], 0, c[1]), Vec3(0), Vec3(0, 1, 0), Vec3(0), Color()});
  AddQuad(mesh, 0, 1, 2, 3);
  return mesh;
}

Mesh MeshBuilder::Merge(const std::vector<MeshPart>& parts) {
  Mesh merged;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    Mesh baked = part.mesh->Baked(part.size);
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
    bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
    auto base = static_cast<std::uint32_t>(merged._vertices.size());
    for (MeshVertex v : baked._vertices) {
      v.position = Vec3(part.transform * Vec4(v.position, 1));
      v.normal = glm::normalize(normalMatrix * v.normal);
      if (glm::dot(v.outlineNormal, v.outlineNormal) > 0) v.outlineNormal = glm::normalize(normalMatrix * v.outlineNormal);
      v.color = Color(v.color.r * part.color.r, v.color.g * part.color.g, v.color.b * part.color.b, v.color.a * part.color.a);
      merged._vertices.push_back(v);
    }
    for (std::size_t i = 0; i + 2 < baked._indices.size(); i += 3) {
      std::uint32_t a = baked._indices[i], b = baked._indices[i + 1], c = baked._indices[i + 2];
      // A mirroring pose turns the triangles inside out; swap two corners to keep them facing out.
      if (mirrored) std::swap(b, c);
      merged._indices.insert(merged._indices.end(), {base + a, base + b, base + c});
    }
  }
  return merged;
}

const std::vector<std::string>& MeshBuilder::PrimitiveNames() {
  static const std::vector<std::string> names = {"box", "roundedBox", "capsule", "cylinder", "sphere", "plane"};
  return names;
}

std::shared_ptr<const Mesh> MeshBuilder::Primitive(const std::string& name) {
  // Built once and never changed, so every renderer and assembled mesh can share them.
  static const std::map<std::string, std::shared_ptr<const Mesh>> primitives = {
      {"box", std::make_shared<const Mesh>(Box())},
      {"roundedBox", std::make_shared<const Mesh>(RoundedBox())},
      {"capsule", std::make_shared<const Mesh>(Capsule())},
      {"cylinder", std::make_shared<const Mesh>(Cylinder())},
      {"sphere", std::make_shared<const Mesh>(Sphere())},
      {"plane", std::make_shared<const Mesh>(Plane())},
  };
  auto it = primitives.find(name);
  return it == primitives.end() ? nullptr : it->second;
}

}  // namespace engine
