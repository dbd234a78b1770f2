// CharacterControl: hooks the fighter calls at fixed points whose work belongs to the attack,
// grab, weapon, breakable-object and camera code. Each is empty until that code is in; the
// calls are already where the game needs them (docs/fighter.md lists who fills which).
#include "fighter/CharacterControl.h"

#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "platform/core/Scene.h"
#include "presentation/Flicker.h"
#include "presentation/HUDScript.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

// Weapons: the free weapons within pick-up range, each frame before the controller runs.
void CharacterControl::CheckWeaponInRange() {}

// Grabs: holds the grabbed fighter in place, or lets it go when the grab is over.
void CharacterControl::GrabCheck() {}

// Weapons: equips _bothtHandWeapon, _leftHandWeapon and _rightHandWeapon ("items/" + name).
void CharacterControl::AlreadyHasWeapon() {}

// Lifts: a jump request while carrying an object throws the object instead.
void CharacterControl::LiftThrow() {}

// Grabs: an idle enemy that may lift objects picks up what it bumped into.
void CharacterControl::GrabCombo() {}

// Breakable objects: a jumping fighter smashes what it lands on, a knocked-down one what it
// is thrown into.
void CharacterControl::BreakObject(engine::Object& object, int direction) {
  engine::Log::Debug("fighter \"{}\": breaks \"{}\" toward {}", GetObject().Name(), object.Name(), direction);
}

// Breakable objects: one carried by a fighter is not broken by strikes.
bool CharacterControl::ObjectCarried(engine::Object&) const { return false; }

// Camera: the knock-down landing shakes the level camera.
void CharacterControl::ShakeCamera(float strength) {
  engine::Log::Debug("fighter \"{}\": camera shake {}", GetObject().Name(), strength);
  // The level's camera; until the level manager hands it over, the scene's own.
  if (auto* shake = GetScene().FindComponent<CamShake>()) shake->Shake(strength);
}

// Camera: the level's slow motion (the gun's shot).
void CharacterControl::StartSlowMotionDelay(float seconds) {
  engine::Log::Debug("fighter \"{}\": slow motion {} s", GetObject().Name(), seconds);
  if (auto* slowMotion = GetScene().FindComponent<CamSlowMotionDelay>()) slowMotion->StartSlowMotionDelay(seconds);
}

// Weapons: the punch's pick-up or weapon strike (none yet); dropping, wear and sounds.
bool CharacterControl::WeaponAction() { return false; }
void CharacterControl::DropWeapon() {}
void CharacterControl::WearWeapon(Weapons*) {}
void CharacterControl::PlayWeaponHitSound(Weapons*) {}
// Lifts.
void CharacterControl::LiftDrop() {}

// The HUD: the player's health bar, the enemy's status panel, the hit counter, the info texts
// — the level's display; until the level manager hands it over, the scene's own.
void CharacterControl::HudChangePlayerHealth(float maximumHealth, float currentHealth) {
  engine::Log::Debug("fighter \"{}\": hud health {}/{}", GetObject().Name(), currentHealth, maximumHealth);
  if (HUDScript* hud = GetScene().FindComponent<HUDScript>()) hud->ChangePlayerHealth(maximumHealth, currentHealth);
}
void CharacterControl::HudChangeEnemyStatus(float maximumHealth, float currentHealth, const std::string& name) {
  engine::Log::Debug("fighter \"{}\": hud enemy \"{}\" {}/{}", GetObject().Name(), name, currentHealth, maximumHealth);
  if (HUDScript* hud = GetScene().FindComponent<HUDScript>())
    hud->ChangeEnemyStatus(maximumHealth, currentHealth, name, &GetObject());
}
void CharacterControl::HudHitTextEffect(int direction) {
  engine::Log::Debug("fighter \"{}\": hud hit text {}", GetObject().Name(), direction);
  if (HUDScript* hud = GetScene().FindComponent<HUDScript>()) hud->HitTextEffect(direction);
}
void CharacterControl::HudInfoTextEffect(std::string_view text, int direction) {
  engine::Log::Debug("fighter \"{}\": hud info \"{}\" {}", GetObject().Name(), text, direction);
  if (HUDScript* hud = GetScene().FindComponent<HUDScript>()) hud->InfoTextEffect(std::string(text), direction);
}

// The level manager: the player's and an enemy's defeat.
void CharacterControl::ReportPlayerDie() { engine::Log::Debug("fighter \"{}\": player died", GetObject().Name()); }
void CharacterControl::ReportEnemyDie(EnemyControl&) {
  engine::Log::Debug("fighter \"{}\": enemy died", GetObject().Name());
}

// The powered mode: the player's power-up bar grows with the player's blows and shrinks when
// the player is hit.
void CharacterControl::SetPowerUpBarValue(float value) {
  engine::Log::Debug("fighter \"{}\": power-up bar {}", GetObject().Name(), value);
}

// The flicker effect: a defeated enemy blinks after `seconds` and is switched off.
void CharacterControl::StartFlicker(float seconds) {
  engine::Log::Debug("fighter \"{}\": flicker after {} s", GetObject().Name(), seconds);
  if (Flicker* flicker = _flicker.Get()) flicker->FlickerCoroutine(seconds);
}
// Weapons.
void CharacterControl::WeaponPicked() {}
void CharacterControl::WeaponThrowed() {}
// Grabs and lifts.
void CharacterControl::GrabHit() {}
void CharacterControl::GrabReaction() {}
void CharacterControl::Lifting() {}
void CharacterControl::Lifted() {}
void CharacterControl::LiftThrowed() {}
// The powered mode.
void CharacterControl::PoweringUpStart() {}
void CharacterControl::PoweringUpEnd() {}

}  // namespace game
