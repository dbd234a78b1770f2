// A small street for fighter tests: a static street and a raised step on "Environment", and
// fighters built the way templates build them (root with body, capsule, CharacterControl and
// a controller; animated body with the humanoid rig and an Animator on a controller that has
// the fighter's parameters and slots), running through the real physics, scheduler and animator.
#pragma once

#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/rig/HumanoidBody.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace fightertest {

using namespace engine;
using game::AnimStates;
using game::CharacterControl;

// Every parameter of the fighter's controller interface, and a state per placeholder slot.
inline const char* kFighterController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "GroundDist", "type": "float"},
    {"name": "IdleSpeed", "type": "float"}, {"name": "WalkSpeed", "type": "float"},
    {"name": "AttackSpeed", "type": "float"}, {"name": "ReactionSpeed", "type": "float"},
    {"name": "DieSpeed", "type": "float"}, {"name": "LiftSpeed", "type": "float"}, {"name": "PickHand", "type": "float"},
    {"name": "IdleMirror", "type": "bool"}, {"name": "WalkMirror", "type": "bool"}, {"name": "AttackMirror", "type": "bool"},
    {"name": "ReactionMirror", "type": "bool"}, {"name": "DieMirror", "type": "bool"}, {"name": "LiftMirror", "type": "bool"},
    {"name": "Jump", "type": "bool"}, {"name": "JumpAttacking", "type": "bool"}, {"name": "Col2Ground", "type": "bool"},
    {"name": "KnockingDown", "type": "bool"}, {"name": "StandUp", "type": "bool"}, {"name": "Death", "type": "bool"},
    {"name": "Defence", "type": "bool"}, {"name": "Grab", "type": "bool"}, {"name": "PowerUpMirror", "type": "bool"},
    {"name": "Attack", "type": "trigger"}, {"name": "Reaction", "type": "trigger"}, {"name": "Die", "type": "trigger"},
    {"name": "Lift", "type": "trigger"}, {"name": "KnockDown", "type": "trigger"}, {"name": "PickUp", "type": "trigger"},
    {"name": "PowerUp", "type": "trigger"}, {"name": "Throw", "type": "trigger"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "slot": "Idle", "speedParameter": "IdleSpeed", "mirrorParameter": "IdleMirror"},
      {"name": "Walk", "slot": "Walk", "speedParameter": "WalkSpeed", "mirrorParameter": "WalkMirror"},
      {"name": "Attack", "slot": "Attack", "speedParameter": "AttackSpeed", "mirrorParameter": "AttackMirror"},
      {"name": "Reaction", "slot": "Reaction", "speedParameter": "ReactionSpeed", "mirrorParameter": "ReactionMirror"},
      {"name": "Die", "slot": "Die", "speedParameter": "DieSpeed", "mirrorParameter": "DieMirror"},
      {"name": "GrabIdle", "slot": "GrabIdle"}]},
    {"name": "LiftLayer", "weight": 0, "states": [
      {"name": "Lift", "slot": "Lift", "speedParameter": "LiftSpeed", "mirrorParameter": "LiftMirror"},
      {"name": "LiftLayer", "slot": "LiftLayer"}]}]
})";

// Plain pointers to the parts of one fighter, owning nothing. Copies refer to the same objects,
// and the pointers are good only while the root exists.
struct Fighter {
  Object* root = nullptr;
  CharacterControl* control = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  // Spawn sets either this or enemy and leaves the other null, so a test must know which kind it
  // asked for.
  game::PlayerControl* player = nullptr;
  game::EnemyControl* enemy = nullptr;
};

// The member order matters: assets takes resources and scene takes runtime, so those come first.
// Destruction runs the other way, and the scene goes before the services its components use.
struct FighterFixture : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  Scene scene{runtime};
  // One controller shared by all fighters of a test, and const for that reason; clips placed in
  // slots are read through an animator's Overrides().
  std::shared_ptr<const AnimatorController> controller;
  // Keeps the latest 512 lines and drops older ones, so a long test should call ClearLog before
  // the stretch it wants to count.
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
  // Read by the initializer, before the constructor body changes the level, so the destructor can
  // put the old one back.
  spdlog::level::level_enum previousLevel = spdlog::get_level();

  FighterFixture() {
    runtime.Provide(&resources);
    runtime.Provide<AnimationAssets>(&assets);
    spdlog::default_logger()->sinks().push_back(log);
    // At spdlog's default level debug lines would be discarded before they reach the ring.
    spdlog::set_level(spdlog::level::debug);
    controller = AnimatorController::FromJson(nlohmann::json::parse(kFighterController), "fighter-test.controller",
                                              [this](const std::string& path) { return assets.Clip(path); });
    // Registered under the same names that Spawn gives to _idle and _walk, so both can be resolved
    // without clip files.
    for (const char* clip : {"test/Idle", "test/Walk"})
      assets.Add(clip, std::make_shared<AnimationClip>(clip, 1.0f, true));
    // Street top at y = 0; a step whose top is 1.5 above it, from z = 10 to 14.
    Ground("Street", Vec3(0, -0.5f, 0), Vec3(8, 1, 60));
    // Positions are box centres: 0.75 ± 0.75 spans heights 0 to 1.5, and 12 ± 2 spans z 10 to 14.
    Ground("Step", Vec3(0, 0.75f, 12), Vec3(8, 1.5f, 4));
  }
  // The default logger belongs to the whole process and outlives the fixture. Without the removal
  // each test would leave its sink behind and later tests would go on writing to it.
  ~FighterFixture() override {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
    spdlog::set_level(previousLevel);
  }

  // Takes the centre and the full size of the box, so the top lies at position.y + size.y / 2. The
  // returned object belongs to the scene; a test may still turn or move it.
  Object* Ground(const std::string& name, Vec3 position, Vec3 size) {
    Object* o = scene.CreateObject(name);
    o->SetLayer(Layers::Environment);
    o->SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }

  // A fighter standing at `position` (its root is at its feet), set up by its controller's
  // creation step like the level does. `configure` runs on the fields before creation.
  template <class Configure>
  Fighter Spawn(bool isPlayer, Vec3 position, Configure configure) {
    Fighter f;
    {
      // The scope ends with this block, so the fighter is completely assembled before it gets its
      // animator controller and its creation step runs.
      Scene::ConstructionScope scope(scene);
      f.root = scene.CreateObject(isPlayer ? "Hero" : "Thug");
      f.root->SetLayer(isPlayer ? Layers::Player : Layers::Enemy);
      f.root->SetPosition(position);
      f.body = f.root->AddComponent<Rigidbody>();
      f.body->SetMass(5);
      // Contacts may push the capsule but cannot tip it over.
      f.body->SetFreezeRotation(true, true, true);
      auto* capsule = f.root->AddComponent<CapsuleCollider>();
      // Half the height, so the capsule's lower end is at 0.9 - 0.9 = 0, level with the root at
      // the feet.
      capsule->SetCenter(Vec3(0, 0.9f, 0));
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.8f);
      f.control = f.root->AddComponent<CharacterControl>();
      f.control->_idle._animation = "test/Idle";
      f.control->_walk._animation = "test/Walk";
      f.control->_reactions._path = "sets/StreetReactions";
      // One set in each list, which is why the tests read index 0 of _punches and _kicks.
      f.control->_punches.push_back({"sets/PunchCombo", nullptr});
      f.control->_kicks.push_back({"sets/KickCombo", nullptr});
      if (isPlayer)
        f.player = f.root->AddComponent<game::PlayerControl>();
      else
        f.enemy = f.root->AddComponent<game::EnemyControl>();
      // The animator sits on this child, so animator->GetObject() is the body and not the root;
      // the two can be at different positions.
      Object* bodyObject = scene.CreateObject("Body", f.root);
      HumanoidBody::Build(*bodyObject, FighterLook{});
      f.animator = bodyObject->AddComponent<Animator>();
      // Runs last in the block, when the pointers are filled in, so the callback can reach any
      // component. A field that AwakeProc reads has to be set here, because after Spawn returns it
      // is too late for that step.
      configure(f);
    }
    // Comes before AwakeProc, so the creation step finds an animator that already has its
    // parameters and slots.
    f.animator->SetController(controller);
    if (f.player)
      f.player->AwakeProc();
    else
      f.enemy->AwakeProc();
    return f;
  }
  // For fighters that need no special fields: passes a callback that does nothing.
  Fighter Spawn(bool isPlayer, Vec3 position = Vec3(0)) {
    return Spawn(isPlayer, position, [](Fighter&) {});
  }

  // A fixed step, independent of real time, so tests can convert seconds to frames: 0.9 s is 54
  // frames.
  void Frame() { runtime.Frame(scene, 1.0 / 60); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // How many logged lines contain `text`.
  int Logged(const std::string& text) const {
    int count = 0;
    // Counts lines, not occurrences, and matches any part of a line: "camera shake" finds shakes
    // of every strength, while "camera shake 0.1" narrows it down. Lines already pushed out of the
    // ring are not counted.
    for (const auto& line : log->last_formatted())
      if (line.find(text) != std::string::npos) ++count;
    return count;
  }
  // Forgets what was logged so far.
  void ClearLog() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Swaps in an empty ring of the same size in place of the old one, leaving the logger's other
    // sinks untouched.
    auto fresh = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
    // Both pointers are converted to the list's element type, because std::replace takes the old
    // and the new value as one type.
    std::replace(sinks.begin(), sinks.end(), std::shared_ptr<spdlog::sinks::sink>(log),
                 std::shared_ptr<spdlog::sinks::sink>(fresh));
    // Must follow the replacement, which finds the old sink through log. Afterwards log and the
    // logger's list name the same sink again, as Logged and the destructor require.
    log = fresh;
  }
};

}  // namespace fightertest
