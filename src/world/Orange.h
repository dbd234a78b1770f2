// Orange: the currency pickup. It pops out of a defeated enemy or a broken object, cannot be
// taken during its first second, then lies in the street until the player comes within reach;
// only the player takes oranges.
//
// Life cycle: created hidden in the level's pool (OnCreate finds the level manager, the
// pick-up effect and the body) → Spawn: flying, not pickable → pickable after 1 s → taken:
// the effect plays where it lay, the level counts it, the orange is off for good.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>

namespace game {

class GamePlayManager;

class Orange : public engine::Component {
public:
  COMPONENT_TYPE(Orange)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_pickUpRange);
    FIELD(_orangeCount);
  }

  void OnCreate() override;  // the level manager, the effect (second child, switched off), the body
  void OnUpdate() override;  // keeps to the street; taken by the player in reach once pickable

  // Switches the orange on at `position` and throws it up, scattering along the street.
  void Spawn(const engine::Vec3& position);
  void SetPickable() { _pickable = true; }
  bool IsTaken() const { return _taken; }

  engine::Ref<GamePlayManager> _gamePlayManager;  // found at creation
  float _pickUpRange = 1.5f;                      // the player this close or closer takes it
  engine::Ref<engine::Object> _pickUpEffect;      // second child: plays where it was taken
  engine::Ref<engine::Rigidbody> _myRigidBody;    // found at creation
  bool _pickable = false;                         // set 1 s after Spawn
  std::int32_t _orangeCount = 0;                  // oranges it is worth; set by the releaser

private:
  bool _taken = false;  // counted once, whoever reaches it in the same frame
};

}  // namespace game
