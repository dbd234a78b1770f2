// PickupMotion: what the two pickups share — finding their parts, the pop out of their source,
// the clamp to the street and the pick-up effect left behind.
#pragma once

#include "platform/core/Math.h"

namespace engine {
class Component;
class Object;
class Rigidbody;
}  // namespace engine

namespace game {

class GamePlayManager;

struct PickupMotion {
  // The scene's level manager (logged once when there is none).
  static GamePlayManager* FindLevel(engine::Component& pickup);
  // The pickup's second child, switched off; null (logged once) without one.
  static engine::Object* TakeEffect(engine::Object& pickup);
  // One push of (x, 1.5, z) × fixed step × FORCE_MULTIPLYER after zeroing the velocity.
  static void Pop(engine::Component& pickup, engine::Rigidbody* body, float x, float z);
  // x into [_up, _down]; in a special-boss level z into [_left + inset, _right - inset].
  static void Clamp(engine::Object& pickup, const GamePlayManager& level, float inset);
  // The effect is switched on and left in the street where the pickup was.
  static void PlayEffect(engine::Object* effect);
};

}  // namespace game
