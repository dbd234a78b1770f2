// The world's content: every weapon number names a weapon template whose attacks, throw, clips,
// sounds, model and flicker are there and make sense for its hands; every breakable prop and
// the falling crate have their intact and pieces models, a flicker on the pieces, and loot
// that names real weapons. The game indexes these without checking at play time.
#include "config/Config.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "presentation/Flicker.h"
#include "world/BreakableObj.h"
#include "world/Weapons.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

using namespace engine;

namespace {

// Parsing throws when the manifest is absent or malformed, and at() throws when a key is lacking,
// so the tests fail while their fixture is built instead of comparing sounds with an empty set. A
// name listed twice counts once.
std::set<std::string> EffectNames() {
  std::ifstream in(std::string(CITRUS_CONTENT_DIR) + "/sounds/manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(in);
  std::set<std::string> names;
  for (const auto& effect : manifest.at("effects")) names.insert(effect.at("name").get<std::string>());
  return names;
}

// Compares the whole function name. The result is cast to int so that it can be checked against a
// plain literal without mixing signed and unsigned.
int Count(const AnimationClip& clip, const std::string& function) {
  return int(std::count_if(clip.Events().begin(), clip.Events().end(),
                           [&](const AnimationEvent& e) { return e.function == function; }));
}

// The members are built in the order they are declared: the assets need the resources and the
// scene needs the runtime, so both of those come first. Destruction runs the other way round, and
// the scene goes before its runtime.
struct WorldContent : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  Scene scene{runtime};
  std::set<std::string> effects = EffectNames();
  // The body runs after all members are built and before a test instantiates anything, so the
  // runtime already has the resources when the first template is loaded.
  WorldContent() { runtime.Provide(&resources); }

  // The clip an attack plays exists and fires `event` once.
  void ExpectClip(const game::AnimationO& animation, const std::string& event, const std::string& owner) {
    // An ASSERT in a helper leaves only the helper. A clip that cannot be found is reported, its
    // events are not touched, and the calling test goes on to its next check.
    auto clip = assets.Clip(animation._animation);
    ASSERT_TRUE(clip) << owner << ": " << animation._animation;
    EXPECT_EQ(Count(*clip, event), 1) << owner << ": " << animation._animation << " fires " << event;
  }
};

TEST_F(WorldContent, EveryWeaponNumberNamesAWeaponTheFightersCanUse) {
  // Entry 0 is skipped, so weapon numbers run from 1 to size minus 1. The loot check of the
  // breakables holds to the same range.
  for (std::size_t n = 1; n < game::Config::WeaponNames.size(); ++n) {
    const std::string path = "items/" + std::string(game::Config::WeaponNames[n]);
    SCOPED_TRACE(path);
    Object* object = resources.Instantiate(scene, path);
    auto* weapon = object->GetComponent<game::Weapons>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(object->Layer(), Layers::Item);
    ASSERT_NE(weapon->Model(), nullptr);
    EXPECT_FALSE(weapon->Model()->GetComponentsInChildren<MeshRenderer>(true).empty()) << "a visible model";
    // A broken model is optional. Where there is one it must start inactive, so the search for its
    // renderers has to include inactive objects.
    if (weapon->_broken) {
      EXPECT_FALSE(weapon->_broken->ActiveSelf()) << "the broken model is hidden until it breaks";
      EXPECT_FALSE(weapon->_broken->GetComponentsInChildren<MeshRenderer>(true).empty());
    }
    EXPECT_NE(object->GetComponent<game::Flicker>(), nullptr);
    ASSERT_NE(object->GetComponent<Rigidbody>(), nullptr);
    EXPECT_GT(object->GetComponent<Rigidbody>()->MaxAngularVelocity(), 0) << "a throw's spin is capped";
    EXPECT_GT(weapon->_damage, 0);
    EXPECT_GT(weapon->_throwDamage, 0);
    EXPECT_GT(weapon->_useCount, 0);
    EXPECT_GE(weapon->_throwCount, 1);
    EXPECT_GT(weapon->_pickUpRange, 0);
    EXPECT_NE(weapon->_animationHand, game::Hand::Left) << "clips are made for the right hand or both";
    // Without this an empty list would pass, because the loop below would check nothing.
    ASSERT_FALSE(weapon->_weaponAttacks.empty());
    for (const game::AttackO& attack : weapon->_weaponAttacks) {
      ExpectClip(attack.Attack, "Check4Hit", path);
      EXPECT_GT(attack.CollSize.x, 0);
      EXPECT_GT(attack.CollSize.y, 0);
    }
    // The throw has to release the weapon through its own event; a clip with only Check4Hit fails
    // here.
    ExpectClip(weapon->_throwAttack.Attack, "ThrowWeapon", path);
    EXPECT_GT(weapon->_throwAttack.CollSize.x, 0);
    for (const std::string* sound : {&weapon->_hitSound, &weapon->_breakSound, &weapon->_dropSound})
      EXPECT_TRUE(effects.count(*sound)) << "\"" << *sound << "\" is a sound of the manifest";
  }
}

TEST_F(WorldContent, EveryBreakableHasPiecesThatFlickerAndLootThatExists) {
  for (const char* path : {"Crate", "props/Box", "props/Barrel", "props/Bin"}) {
    SCOPED_TRACE(path);
    Object* object = resources.Instantiate(scene, path);
    auto* breakable = object->GetComponent<game::BreakableObj>();
    ASSERT_NE(breakable, nullptr);
    EXPECT_EQ(object->Layer(), Layers::DestroyableObject);
    // Guards the index below. The intact model is taken to be the first child, by position and not
    // by name.
    ASSERT_FALSE(object->Children().empty());
    EXPECT_FALSE(object->Children()[0]->GetComponentsInChildren<MeshRenderer>(true).empty()) << "an intact model";
    ASSERT_NE(breakable->_breakeGfx.Get(), nullptr) << "a pieces model";
    EXPECT_FALSE(breakable->_breakeGfx->ActiveSelf());
    EXPECT_NE(breakable->_flicker.Get(), nullptr) << "the pieces blink away";
    ASSERT_NE(breakable->_myRigidBody.Get(), nullptr);
    // A kinematic body is not moved by gravity or by blows, so the prop stays where it is placed.
    EXPECT_TRUE(breakable->_myRigidBody->IsKinematic());
    EXPECT_TRUE(effects.count(breakable->_breakSound)) << breakable->_breakSound;
    ExpectClip(breakable->_throwAttack.Attack, "LiftThrowed", path);
    // The lift clips only have to exist; unlike the throw above, no event is required of them.
    EXPECT_TRUE(assets.Clip(breakable->_liftAnimation._animation)) << breakable->_liftAnimation._animation;
    EXPECT_TRUE(assets.Clip(breakable->_liftOwerWriteAnimation._animation));
    // An empty list passes: a breakable may hold no weapon. Any number given must lie in the range
    // that the weapon test walks through, so 0 fails.
    for (std::int32_t n : breakable->_spawnWeapons) {
      EXPECT_GE(n, 1);
      EXPECT_LT(n, static_cast<std::int32_t>(game::Config::WeaponNames.size()));
    }
    EXPECT_EQ(breakable->_orangeCount, 0) << "the level gives breakables their oranges";
  }
}

}  // namespace
