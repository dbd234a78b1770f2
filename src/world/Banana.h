// Banana: the healing pickup. It pops out of a broken object, cannot be taken during its first
// second, then lies in the street until the player, or an enemy allowed to take bananas, comes
// within reach; the player always goes first, then the enemies in the order they came into play.
//
// Life cycle: created from "Banana" by the breakable object (OnCreate finds the level manager,
// the pick-up effect and the body, and reports the banana to the level) → Spawn: flying, not
// pickable → pickable after 1 s → taken: the effect plays, the taker heals, the banana is off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class GamePlayManager;

class Banana : public engine::Component {
public:
  COMPONENT_TYPE(Banana)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_healthPercent);
    FIELD(_pickUpRange);
  }

  void OnCreate() override;  // finds its parts and reports itself to the level (BananaSpawned)
  void OnUpdate() override;  // keeps to the street; taken once pickable

  // Switches the banana on at `position` and throws it up and toward `direction` (+1 or -1).
  void Spawn(const engine::Vec3& position, int direction);
  void SetPickable() { _pickable = true; }
  bool IsTaken() const { return _taken; }

  engine::Ref<GamePlayManager> _gamePlayManager;  // found at creation
  float _healthPercent = 25;                      // the player's healing in percent; an enemy gets a quarter
  float _pickUpRange = 1.2f;                      // a picker this close or closer takes it
  engine::Ref<engine::Object> _pickUpEffect;      // second child: plays where it was taken
  engine::Ref<engine::Rigidbody> _myRigidBody;    // found at creation
  bool _pickable = false;                         // set 1 s after Spawn

private:
  void Taken();  // the effect stays in the street, the banana goes
  bool _taken = false;
};

}  // namespace game
