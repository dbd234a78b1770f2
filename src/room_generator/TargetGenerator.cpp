// The sunflower spiral of spots and the scatter of floor decorations over it.
#include "room_generator/TargetGenerator.h"

#include "room_generator/Tools.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

using engine::Object;
using engine::Vec3;

TargetGenerator::TargetGenerator(Object& owner, engine::Resources& resources, engine::Random& random)
    : _owner(owner), _resources(resources), _random(random) {}

void TargetGenerator::Generate() {
  _points.clear();
  ClearObjects();
  SpiralSequence();
}

void TargetGenerator::SpiralSequence() {
  // Seeding here, before the first draw, makes a rerun with the same `_seed` repeat the same
  // scatter. The generator is held by reference, so this also restarts the sequence for any other
  // user of it. The step through 32 bits keeps a negative seed from being sign-extended: -1 seeds
  // with 4294967295.
  _random.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(_seed)));
  const Vec3 centre = _owner.Position();
  // With `_angle` 0.5 this is sqrt(5) + 1 = 3.236. Times pi that is about 582.5 degrees per spot,
  // or 222.5 past a full turn, which is 137.5 the other way round.
  const float turn = std::pow(5.0f, _angle) + 1.0f;
  for (int i = 0; i < _objectDensity; ++i) {
    const float k = _angle + static_cast<float>(i);
    const float theta = k * turn * std::numbers::pi_v<float>;
    // The square root gives rings of equal area equal numbers of spots; a linear radius would
    // crowd the centre. With 500 spots r runs from sqrt(0.5 / 500) = 0.032 to sqrt(499.5 / 500) =
    // 0.9995, so the rim is never reached.
    const float r = std::sqrt(k / static_cast<float>(_objectDensity));
    Vec3 p(centre.x + _radius * r * std::cos(theta), centre.y, centre.z + _radius * r * std::sin(theta));
    if (_alignToSurface) {
      // The ray starts 5 above the owner's height and is 100 long, so it finds surfaces from 5
      // above to 95 below it.
      const auto hit =
          engine::PhysicsWorld::Of(_owner.GetScene()).Raycast(p + Vec3(0, 5, 0), Vec3(0, -1, 0), 100.0f, _surfaceLayer);
      if (!hit) continue;
      p = hit->point;
    }
    _points.emplace_back(nullptr, nullptr, p, PointType::Floor, false, 0);
  }
  if (_preset) GenerateObjects(_preset->_floorDecorations);
}

void TargetGenerator::GenerateObjects(const std::vector<Decoration>& decorList) {
  if (decorList.empty()) return;
  for (const Decoration& decoration : decorList) {
    if (!_preset || _debug || _preset->_floorDecorations.empty()) return;
    const int count = _random.Range(decoration._amountRange.x, decoration._amountRange.y);
    // Taken afresh for each decoration, so spacing holds only among copies of the same decoration;
    // between different ones only the occupied spots are barred.
    std::vector<DecoratorPoint*> candidates = Tools::GetValidPoints(_points, false, PointType::Floor);
    for (int n = 0; n < count; ++n) {
      DecoratorPoint* pick = Tools::RandomPoint(candidates, _random);
      if (!pick || !decoration._template) continue;
      const Vec3 at = pick->_point;
      // The test includes equality, so a buffer of 0 still removes the picked spot, at distance 0.
      // `pick` stays valid because it points into `_points`, not into `candidates`.
      std::erase_if(candidates, [&](const DecoratorPoint* c) {
        return glm::distance(c->_point, at) <= decoration._spacingBuffer;
      });
      pick->_occupied = true;
      Object* obj = _resources.Clone(_owner.GetScene(), *decoration._template, &_owner);
      obj->SetActive(true);
      obj->SetPosition(at);
      obj->SetRotation(engine::Quat(1, 0, 0, 0));
      obj->SetRotation(obj->Rotation() * engine::QuatFromEulerDegrees(decoration._rotationOffset));
      // Runs after the rotation offset and before the random turn, because the shift follows the
      // object's current axes. Moved below the turn, its direction would vary with the random
      // angle.
      Tools::AdjustPosition(*obj, decoration._positionOffset);
      const float angle = _random.Range(0.0f, decoration._randomRotation);
      // Multiplying on the left turns about the world's vertical axis, however the offset has
      // tilted the object; the offset above is multiplied on the right and so acts in the object's
      // own axes.
      obj->SetRotation(glm::angleAxis(glm::radians(angle), Vec3(0, 1, 0)) * obj->Rotation());
      obj->SetLocalScale(obj->LocalScale() * _random.Range(decoration._scaleRange.x, decoration._scaleRange.y));
      _generated.push_back(obj);
    }
  }
}

void TargetGenerator::ClearObjects() {
  for (Object* obj : _generated) obj->Destroy();
  for (Object* child : _owner.Children()) child->Destroy();
  _generated.clear();
}

}  // namespace game
