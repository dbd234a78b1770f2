// MeshRenderer: draws a mesh at its object's pose. The mesh is a built-in primitive named by
// `_mesh` or any built mesh set from code; it is drawn while the component is enabled and its
// object switched on.
#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;

class MeshRenderer : public Component {
public:
  COMPONENT_TYPE(MeshRenderer)

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_mesh);
    FIELD(_size);
    FIELD(_color);
    FIELD(_emissive);
    FIELD(_shining);
    FIELD(_transparent);
    FIELD(_castsOutline);
  }

  // A built mesh instead of the named primitive (null goes back to `_mesh`). Meshes are
  // shared and never changed once built; build a new one to change the shape.
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  // The mesh drawn: the one set from code, else the primitive named by `_mesh` (null and one
  // warning in the log for an unknown name).
  const std::shared_ptr<const Mesh>& ResolvedMesh();
  bool IsVisible() const;  // enabled and switched on

  std::string _mesh = "box";  // "box", "roundedBox", "capsule", "cylinder", "sphere", "plane"
  Vec3 _size{1};              // the mesh's extent along each local axis
  Color _color;               // albedo; alpha is used when _transparent
  Color _emissive{0, 0, 0, 1};  // added light, unaffected by the sun
  bool _shining = false;      // a pulsing highlight (pick-ups)
  bool _transparent = false;  // blended with alpha from _color.a, drawn after opaque meshes
  bool _castsOutline = true;  // dark outline around the silhouette

private:
  std::shared_ptr<const Mesh> _custom;    // set from code
  std::shared_ptr<const Mesh> _resolved;  // what ResolvedMesh returned last
  std::string _resolvedName;              // _mesh when _resolved was looked up
};

}  // namespace engine
