// Weighted tile draws and placement adjustments of the room generator.
#include "room_generator/Tools.h"

#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <limits>

namespace game::Tools {

using engine::Vec3;

// With weights 2, 0 and 3 and a total of 5, r = 0 or 1 gives the first tile and 2 to 4 the third:
// r = 3 drops to 1, passes over the zero weight, then drops to -2.
template <class T> const T* GetWeighted(const std::vector<T>& list, int totalWeight, engine::Random& random) {
  if (totalWeight <= 0 || list.empty()) return nullptr;
  int r = random.Range(0, totalWeight);
  for (const T& tile : list) {
    if (tile._weight <= 0) continue;
    r -= tile._weight;
    // Strictly below zero: each tile owns exactly `weight` values of r, so a zero weight
    // never wins and the last tile keeps its share.
    if (r < 0) return &tile;
  }
  // Reached when totalWeight exceeds the sum of the positive weights: with a sum of 5 and a total
  // of 10, r = 7 ends at 2 and nothing is drawn.
  return nullptr;
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here. A new tile type needs its own line.
template const Floor* GetWeighted(const std::vector<Floor>&, int, engine::Random&);
template const Roof* GetWeighted(const std::vector<Roof>&, int, engine::Random&);
template const Wall* GetWeighted(const std::vector<Wall>&, int, engine::Random&);
template const Door* GetWeighted(const std::vector<Door>&, int, engine::Random&);
template const Window* GetWeighted(const std::vector<Window>&, int, engine::Random&);

const Floor* GetWeightedFloor(const std::vector<Floor>& l, int w, engine::Random& r) { return GetWeighted(l, w, r); }
const Roof* GetWeightedRoof(const std::vector<Roof>& l, int w, engine::Random& r) { return GetWeighted(l, w, r); }
const Wall* GetWeightedWall(const std::vector<Wall>& l, int w, engine::Random& r) { return GetWeighted(l, w, r); }
const Door* GetWeightedDoor(const std::vector<Door>& l, int w, engine::Random& r) { return GetWeighted(l, w, r); }
const Window* GetWeightedWindow(const std::vector<Window>& l, int w, engine::Random& r) { return GetWeighted(l, w, r); }

Vec3 AdjustedPosition(const engine::Object& obj, const Vec3& a) {
  return obj.Position() + a.x * obj.Right() + a.y * obj.Up() + a.z * obj.Forward();
}

void AdjustPosition(engine::Object& obj, const Vec3& adjustment) { obj.SetPosition(AdjustedPosition(obj, adjustment)); }

float GetDirection(int index) {
  switch (index) {
    case 1: return 90.0f;
    case 2: return 180.0f;
    case 3: return 270.0f;
    default: return 0.0f;
  }
}

// Works on world-space corners, so turned and scaled boxes are measured as they stand. The result
// is the middle of the axis-aligned box around all of them, not the average of the separate
// centres.
Vec3 RenderedBoundsCentre(const engine::Object& obj) {
  // The limits start inverted so that the first corner replaces both. If nothing is drawn they
  // would average to the world origin, which is why `any` selects the object's position instead.
  Vec3 lo(std::numeric_limits<float>::max());
  Vec3 hi(std::numeric_limits<float>::lowest());
  bool any = false;
  for (auto* renderer : obj.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Mat4 world = renderer->GetObject().WorldMatrix();
    const Vec3 half = renderer->_size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the sign on each axis: i = 5 is binary 101, giving +x, -y,
      // +z.
      const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
      const Vec3 p = Vec3(world * engine::Vec4(corner, 1.0f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  }
  return any ? (lo + hi) * 0.5f : obj.Position();
}

void AdjustRotation(engine::Object& obj, const Vec3& adjustment, bool randomRotation, int rotationIndex) {
  if (randomRotation && rotationIndex >= 0) {
    const float degrees = GetDirection(rotationIndex);
    if (degrees != 0.0f) {
      // The pivot must be taken before the pose changes, since it is computed from the current
      // world matrices.
      const Vec3 pivot = RenderedBoundsCentre(obj);
      const engine::Quat turn = glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
      // Moving the position around the pivot as well as turning the object keeps its drawn centre
      // in place. With the pivot at (2, 0, 0), an object at the origin turned by 180 degrees lands
      // at (4, 0, 0).
      obj.SetPosition(pivot + turn * (obj.Position() - pivot));
      obj.SetRotation(turn * obj.Rotation());
    }
  }
  if (adjustment == Vec3(0)) return;  // keeps the exact pose instead of an Euler round trip
  const Vec3 euler = obj.EulerAngles();
  // The axes are read after the turn above, so the adjustment follows the turned object.
  obj.SetEulerAngles(euler + adjustment.x * obj.Right() + adjustment.y * obj.Up() + adjustment.z * obj.Forward());
}

std::vector<DecoratorPoint*> GetValidPoints(std::vector<DecoratorPoint>& allPoints, bool occupiedStatus,
                                            PointType pointType, std::optional<float> minNodeHeight,
                                            std::optional<float> maxNodeHeight, std::optional<int> levelNumber,
                                            std::optional<RoomBounds> bounds) {
  // The height and storey filter is all or nothing: if one of the four arguments is missing, the
  // others are ignored.
  const bool banded = minNodeHeight && maxNodeHeight && levelNumber && bounds;
  std::vector<DecoratorPoint*> valid;
  for (DecoratorPoint& point : allPoints) {
    if (point._occupied != occupiedStatus || point._pointType != pointType) continue;
    if (banded) {
      // For a storey with min.y 3 and a wanted world band of 4 to 5, the caller passes 7 to 8; a
      // spot at y 4.5 gives h = 7.5 and is kept.
      const float h = point._point.y + bounds->_min.y;
      if (h < *minNodeHeight || h > *maxNodeHeight || point._levelNumber != *levelNumber) continue;
    }
    // The pointers lead into the caller's vector, so marking a spot occupied changes the original,
    // and growing that vector makes them invalid.
    valid.push_back(&point);
  }
  return valid;
}

DecoratorPoint* RandomPoint(const std::vector<DecoratorPoint*>& objects, engine::Random& random) {
  if (objects.empty()) return nullptr;
  // Relies on the upper bound of Range being exclusive; the size itself would be one past the last
  // element.
  return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))];
}

}  // namespace game::Tools
