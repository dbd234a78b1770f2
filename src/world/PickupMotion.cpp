/*
 * Holds the steps that Banana and Orange both go through, as helpers without state. Creation calls
 * FindLevel and TakeEffect, and the pickup keeps what they return; Pop then starts the flight,
 * Clamp runs during updates, and PlayEffect ends it. A missing body or effect is null, which Pop
 * and PlayEffect accept by doing nothing.
 */
#include "world/PickupMotion.h"

#include "config/Config.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace game {

GamePlayManager* PickupMotion::FindLevel(engine::Component& pickup) {
  GamePlayManager* level = pickup.GetScene().FindComponent<GamePlayManager>();
  if (!level) engine::Log::WarnOnce("Pickup.NoLevel", "a pickup in a scene without a level manager is never taken");
  return level;
}

engine::Object* PickupMotion::TakeEffect(engine::Object& pickup) {
  const auto& children = pickup.Children();
  if (children.size() < 2) {
    engine::Log::WarnOnce("Pickup.NoEffect." + pickup.Name(), "pickup \"" + pickup.Name() + "\" has no pick-up effect (second child)");
    return nullptr;
  }
  children[1]->SetActive(false);
  return children[1];
}

void PickupMotion::Pop(engine::Component& pickup, engine::Rigidbody* body, float x, float z) {
  if (!body) return;
  const float s = pickup.GetTime().FixedDeltaTime() * Config::FORCE_MULTIPLYER;
  body->SetVelocity(engine::Vec3(0));
  body->AddForce(engine::Vec3(x * s, 1.5f * s, z * s));
}

void PickupMotion::Clamp(engine::Object& pickup, const GamePlayManager& level, float inset) {
  engine::Vec3 p = pickup.Position();
  p.x = std::clamp(p.x, level._up, level._down);
  const LevelDesignScript* design = level._levelDesignScript.Get();
  // An inset of 1 on a street from -10 to 10 holds z within -9 to 9. std::clamp needs its low
  // bound no higher than the high one, so the street must be at least twice the inset wide.
  if (design && design->_specialBossScene) p.z = std::clamp(p.z, level._left + inset, level._right - inset);
  pickup.SetPosition(p);
}

void PickupMotion::PlayEffect(engine::Object* effect) {
  if (!effect) return;
  // Detached first, because the pickup is switched off right after and its children would go with
  // it.
  effect->SetParent(nullptr, true);
  effect->SetActive(true);
}

}  // namespace game
