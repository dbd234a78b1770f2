// A small world for animator tests: fighters (root, animated body with a few bones, an event
// recorder and a journal on the root), clips built in code and controllers written inline.
#pragma once

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

using namespace engine;

// On the fighter's root: what hooks and events report, in order.
class Journal : public Component {
public:
  COMPONENT_TYPE(Journal)
  std::vector<std::string> lines;
};

// The body's relay: records every event it hears, with its argument when it has one.
class EventRecorder : public AnimationEventReceiver {
public:
  COMPONENT_TYPE(EventRecorder)
  explicit EventRecorder(std::vector<std::string>* out) : _out(out) {}
  // The handler keeps its own copy of the name, since it runs long after the caller's string may
  // be gone.
  void Listen(const std::string& name) {
    RegisterEvent(name, [this, name] { _out->push_back(name); });
  }
  // std::to_string prints six decimals and the first four characters are kept, so 1.2 is recorded
  // as "1.20".
  void ListenFloat(const std::string& name) {
    RegisterEvent(name, [this, name](float v) { _out->push_back(name + "(" + std::to_string(v).substr(0, 4) + ")"); });
  }
  // An event without an argument also reaches this handler, with an empty string, and is recorded
  // as "PlaySFX()".
  void ListenString(const std::string& name) {
    RegisterEvent(name, [this, name](const std::string& v) { _out->push_back(name + "(" + v + ")"); });
  }

private:
  // Not owned: it points at the list of the fighter that the recorder was spawned for.
  std::vector<std::string>* _out;
};

inline Quat Euler(float x, float y, float z) { return QuatFromEulerDegrees(Vec3(x, y, z)); }

// Angle in degrees between two rotations.
inline float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped. Rounding can push
  // it just above 1, where acos would give NaN, hence the cap. The dot is the cosine of half the
  // angle: 90 degrees apart gives 0.7071, acos gives 45, doubled to 90.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2 * std::acos(d));
}

struct Fighter {
  Object* root = nullptr;
  Object* body = nullptr;
  Animator* animator = nullptr;
  Journal* journal = nullptr;
  std::vector<std::string> events;
  // Finds the bone by name below the body, so it works just for the four bones that Spawn creates
  // under their AnimationBones names.
  Object* Bone(AnimationBone bone) const { return body->FindDescendant(AnimationBones::Name(static_cast<int>(bone))); }
};

struct AnimatorFixture : ::testing::Test {
  Runtime runtime;
  AnimationAssets assets;
  Scene scene{runtime};
  // Held by pointer so that a fighter keeps its address when the vector grows: tests hold
  // references across later Spawn calls, and each recorder points at its fighter's events.
  std::vector<std::unique_ptr<Fighter>> fighters;

  AnimatorFixture() { runtime.Provide<AnimationAssets>(&assets); }

  void Frame(double dt = 1.0 / 60) { runtime.Frame(scene, dt); }
  void Frames(int count, double dt = 1.0 / 60) {
    for (int i = 0; i < count; ++i) Frame(dt);
  }

  // A clip under "clips/<name>".
  std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    // The assets share this same object as const, so poses and events added through the returned
    // pointer still reach the animator.
    assets.Add("clips/" + name, std::shared_ptr<const AnimationClip>(clip));
    return clip;
  }
  // A single key at time 0 holds its rotation for the whole clip.
  static void Pose(AnimationClip& clip, AnimationBone bone, const Quat& rotation) {
    clip.SetRotationKeys(bone, {{0, rotation, KeyEase::Linear}});
  }
  static void Event(AnimationClip& clip, float time, const std::string& function) {
    AnimationEvent e;
    e.time = time;
    e.function = function;
    clip.AddEvent(e);
  }

  // Clip paths are resolved while the JSON is parsed, so the clips it names must have been
  // registered through Clip first.
  std::shared_ptr<const AnimatorController> Controller(const char* json) {
    return AnimatorController::FromJson(nlohmann::json::parse(json), "test.controller.json",
                                        [this](const std::string& path) { return assets.Clip(path); });
  }

  // Root "Fighter" > "Body" (Animator, recorder) > Hips > Spine > Left/RightUpperArm.
  Fighter& Spawn(std::shared_ptr<const AnimatorController> controller, const std::vector<std::string>& listen = {}) {
    auto f = std::make_unique<Fighter>();
    f->root = scene.CreateObject("Fighter");
    f->journal = f->root->AddComponent<Journal>();
    f->body = scene.CreateObject("Body", f->root);
    Object* hips = scene.CreateObject("Hips", f->body);
    hips->SetLocalPosition(Vec3(0, 1, 0));
    Object* spine = scene.CreateObject("Spine", hips);
    // The arms rest at opposite angles, so a pose applied to the wrong side or without its rest
    // rotation shows up in the comparison.
    scene.CreateObject("LeftUpperArm", spine)->SetLocalRotation(Euler(0, 0, 10));
    scene.CreateObject("RightUpperArm", spine)->SetLocalRotation(Euler(0, 0, -10));
    // The address stays good after the move into fighters below, which moves the pointer and not
    // the Fighter.
    auto* recorder = f->body->AddComponent<EventRecorder>(&f->events);
    for (const auto& name : listen) recorder->Listen(name);
    f->animator = f->body->AddComponent<Animator>();
    f->animator->SetController(std::move(controller));
    fighters.push_back(std::move(f));
    return *fighters.back();
  }
};

}  // namespace animtest
