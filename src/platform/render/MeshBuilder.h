// MeshBuilder: the primitive meshes built in code (box, rounded box, capsule, cylinder, sphere,
// plane) and meshes assembled from several parts with their own pose and colour.
// Every primitive fits a unit cube centred on its origin at size 1 (the plane lies in x/z, facing +y).
#pragma once

#include "platform/render/Mesh.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One part of an assembled mesh.
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;  // a primitive or any built mesh
  Vec3 size{1};                      // the size the part is stretched to before it is placed
  Mat4 transform{1};                 // the part's pose inside the assembled mesh
  Color color;                       // multiplies the part's vertex colours
};

class MeshBuilder {
public:
  static Mesh Box();
  static Mesh RoundedBox();
  static Mesh Capsule();
  static Mesh Cylinder(int segments = 20);
  static Mesh Sphere();
  static Mesh Plane();
  // The parts baked at their sizes, placed and coloured, in one mesh.
  static Mesh Merge(const std::vector<MeshPart>& parts);

  // The shared primitive for an authored mesh name ("box", "roundedBox", "capsule", "cylinder",
  // "sphere", "plane"), or null for an unknown name.
  static std::shared_ptr<const Mesh> Primitive(const std::string& name);
  static const std::vector<std::string>& PrimitiveNames();
};

}  // namespace engine
