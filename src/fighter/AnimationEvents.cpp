/*
 * Connects the events named in animation clips to the fighter that owns the animated body.
 * OnCreate looks the fighter up once on the parent object and then registers a handler for each
 * event name. Each handler that acts on the fighter reads the stored reference when its event
 * fires, so without a fighter the event does nothing.
 */
#include "fighter/AnimationEvents.h"

#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

REGISTER_COMPONENT(AnimationEvents);

// The handler captures this and the method pointer, not the fighter, so the reference is checked
// again at every event.
void AnimationEvents::Forward(const char* event, void (CharacterControl::*operation)()) {
  RegisterEvent(event, std::function<void()>([this, operation] {
    if (CharacterControl* fighter = _characterControl.Get()) (fighter->*operation)();
  }));
}

void AnimationEvents::OnCreate() {
  engine::Object* parent = GetObject().Parent();
  _characterControl = parent ? parent->GetComponent<CharacterControl>() : nullptr;
  // A missing fighter is only logged; registration still goes on, and the names stay known to the
  // receiver.
  if (!_characterControl) engine::Log::Warn("AnimationEvents on \"{}\": no fighter on its parent", GetObject().Name());

  RegisterEvent("PlaySFX", std::function<void(const std::string&)>([this](const std::string& name) {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->PlaySFX(name);
  }));
  RegisterEvent("AddForce", std::function<void(float)>([](float) {}));  // accepted and ignored
  Forward("AttackLock", &CharacterControl::AttackLock);
  Forward("ToIdle", &CharacterControl::ToIDLE);
  Forward("Check4Hit", &CharacterControl::Check4Hit);
  Forward("PickWeapon", &CharacterControl::WeaponPicked);
  // Runs WeaponThrowed, the release from the hand, and not CharacterControl::ThrowWeapon, which
  // starts the throw clip.
  Forward("ThrowWeapon", &CharacterControl::WeaponThrowed);
  Forward("GrabHit", &CharacterControl::GrabHit);
  Forward("GrabReaction", &CharacterControl::GrabReaction);
  Forward("Lifting", &CharacterControl::Lifting);
  Forward("Lifted", &CharacterControl::Lifted);
  Forward("LiftThrowed", &CharacterControl::LiftThrowed);
  Forward("FireGun", &CharacterControl::FireGun);
  Forward("Drop", &CharacterControl::Drop);
  RegisterEvent("ShowHitEffect", std::function<void(float)>([this](float height) {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->ShowHitEffect(height);
  }));
  RegisterEvent("ShowDefendEffect", std::function<void(float)>([this](float height) {
    if (CharacterControl* fighter = _characterControl.Get()) fighter->ShowDefendEffect(height);
  }));
  Forward("ShowDustEffectLand", &CharacterControl::ShowDustEffectLand);
  Forward("ShowDustEffectJump", &CharacterControl::ShowDustEffectJump);
}

}  // namespace game
