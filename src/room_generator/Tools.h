// Shared operations of the room generator: weighted tile draws and the position and rotation
// adjustments applied to a placed tile.
#pragma once

#include "room_generator/RoomTypes.h"

#include <optional>
#include <vector>

namespace engine {
class Random;
}

namespace game::Tools {

// A tile drawn by weight: r from [0, totalWeight), then the first tile whose running weight
// exceeds r. Tiles with weight 0 (or below) are never drawn; null when totalWeight is not
// positive or the list runs out.
template <class T> const T* GetWeighted(const std::vector<T>& list, int totalWeight, engine::Random& random);
const Floor* GetWeightedFloor(const std::vector<Floor>& list, int totalWeight, engine::Random& random);
const Roof* GetWeightedRoof(const std::vector<Roof>& list, int totalWeight, engine::Random& random);
const Wall* GetWeightedWall(const std::vector<Wall>& list, int totalWeight, engine::Random& random);
const Door* GetWeightedDoor(const std::vector<Door>& list, int totalWeight, engine::Random& random);
const Window* GetWeightedWindow(const std::vector<Window>& list, int totalWeight, engine::Random& random);

// Sum of the positive weights of a list.
template <class T> int TotalWeight(const std::vector<T>& list) {
  int total = 0;
  for (const T& t : list)
    if (t._weight > 0) total += t._weight;
  return total;
}

// Moves obj by adjustment.x along its right, .y along its up and .z along its forward axis.
void AdjustPosition(engine::Object& obj, const engine::Vec3& adjustment);
engine::Vec3 AdjustedPosition(const engine::Object& obj, const engine::Vec3& adjustment);
// With randomRotation, first turns obj about the world vertical axis through the centre of its
// rendered bounds by GetDirection(rotationIndex); then adds the adjustment (degrees, along
// obj's own axes) to its Euler angles.
void AdjustRotation(engine::Object& obj, const engine::Vec3& adjustment, bool randomRotation, int rotationIndex);
// 90, 180 or 270 for 1, 2 or 3; 0 for any other index.
float GetDirection(int index);
// Centre of the boxes drawn by obj's tree; obj's position when it draws nothing.
engine::Vec3 RenderedBoundsCentre(const engine::Object& obj);

// The spots of allPoints that are `occupiedStatus` and of `pointType`, in list order. With all
// four of the last arguments, also only those of storey `levelNumber` whose y + bounds.min.y
// lies within [minNodeHeight, maxNodeHeight]: with the storey's min.y added to both heights
// (as Decorate does) that keeps the spots whose own world height lies in the band.
std::vector<DecoratorPoint*> GetValidPoints(std::vector<DecoratorPoint>& allPoints, bool occupiedStatus,
                                            PointType pointType, std::optional<float> minNodeHeight = {},
                                            std::optional<float> maxNodeHeight = {},
                                            std::optional<int> levelNumber = {},
                                            std::optional<RoomBounds> bounds = {});
// A uniform pick among objects; null when there are none.
DecoratorPoint* RandomPoint(const std::vector<DecoratorPoint*>& objects, engine::Random& random);

}  // namespace game::Tools
