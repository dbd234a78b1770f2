// Animator: plays an animator controller on the humanoid rig under its object (the animated
// body). It keeps the parameters, the per-instance clip overrides and the layer weights, moves
// each layer through its states, fires clip events and state hooks, writes the bones' local
// rotations (and the hips offset) and produces the root motion of each frame.
//
// The scene's AnimatorSystem advances every live animator once per frame, after timed calls and
// routines, on game time (a time scale of 0 freezes it). docs/animation.md has the details.
#pragma once

#include "platform/animation/AnimationBones.h"
#include "platform/animation/StateInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;
class AnimatorOverrideController;
class StateHook;
struct AnimationEvent;

class Animator : public Component {
public:
  COMPONENT_TYPE(Animator)
  static constexpr int kMaxMotions = 8;  // clips a blend state may mix (AnimatorController::kMaxBlendMotions)

  Animator();
  ~Animator() override;

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_controller);
    FIELD(_applyRootMotionToBody);
  }
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The controller. Setting one gives a fresh, empty override set, puts every parameter at its
  // default and every layer at its default state (entered, with hooks, at the next step).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return _shared; }
  // Clip overrides of the placeholder slots. ReWrap makes a new override set on top of the
  // controller, starting with the current overrides, and makes it this animator's; the old set
  // no longer affects it. SetOverrides takes a set made for the same controller.
  const std::shared_ptr<AnimatorOverrideController>& Overrides() const { return _overrides; }
  std::shared_ptr<AnimatorOverrideController> ReWrap();
  void SetOverrides(std::shared_ptr<AnimatorOverrideController> overrides);
  // Puts a clip in a slot of this animator's override set; false (and a warning) for an
  // unknown slot. The path form loads the clip through AnimationAssets.
  bool SetOverride(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
  bool SetOverride(std::string_view slot, const std::string& clipPath);

  // Parameters. An unknown name or a parameter of another kind is reported once and ignored.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it is taken, or it is reset.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // Layers. Layer 0 always weighs 1; the others blend over it on their masked bones.
  int LayerCount() const { return static_cast<int>(_layers.size()); }
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // Moves the layer to the state at its next step: at once (Play) or with a cross-fade.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void CrossFade(std::string_view state, float duration, int layer = 0);
  // The layer's state (the one being entered during a cross-fade).
  StateInfo CurrentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  // Root motion of the last step, in the body's parent space: what the body's local position
  // moved by when _applyRootMotionToBody is set (the default).
  const Vec3& RootMotionDelta() const { return _rootDelta; }
  bool AppliesRootMotionToBody() const { return _applyRootMotionToBody; }
  void SetApplyRootMotionToBody(bool apply) { _applyRootMotionToBody = apply; }

  // Finds the bones again and takes their current local poses as the rest pose. Done on the
  // first step by itself; call it after the rig was rebuilt.
  void Rebind();

  // Engine side: one animation step of `deltaTime` game seconds (the AnimatorSystem calls it).
  void Advance(float deltaTime);

private:
  struct Pose {
    std::array<Quat, AnimationBones::kCount> rotation;  // relative to rest
    Vec3 hips{0};                                       // hips offset from rest
  };
  // One state playing on a layer.
  struct Playback {
    int state = -1;
    double phase = 0;      // normalized time, passes included
    float rate = 0;        // normalized time per second, this frame
    float length = 1;      // seconds per pass (weighted over the motions)
    float speed = 1;
    bool loop = true;
    bool mirrored = false;
    int motionCount = 0;
    int dominant = 0;      // the motion with the most weight: its clip fires the events
    bool clipSwapped = false;  // a motion's clip changed while playing: no events this step
    std::array<std::shared_ptr<const AnimationClip>, kMaxMotions> clips;
    std::array<float, kMaxMotions> weights{};
    std::array<float, kMaxMotions> motionSpeeds{};
    std::array<bool, kMaxMotions> motionMirrored{};
  };
  struct PendingPlay {
    int state = -1;
    float normalizedTime = 0;
    float duration = 0;
  };
  struct LayerRun {
    Playback current;
    Playback outgoing;       // fading out, when fading and not frozen
    bool entered = false;    // the current state's enter hooks are queued
    bool fading = false;
    bool outgoingFrozen = false;  // fading out of a frozen pose (an interrupted cross-fade)
    float fade = 0;          // seconds into the cross-fade
    float fadeDuration = 0;
    float weight = 1;
    bool hasPlay = false;
    PendingPlay play;
    Pose output;             // the layer's pose of the last step
    Pose frozen;
    std::vector<std::vector<std::unique_ptr<StateHook>>> hooks;  // per state: this animator's copies
  };
  struct Notice {
    enum class Kind {
      Exit,
      Enter,
      Event,
    };
    Kind kind = Kind::Event;
    int layer = 0;
    int state = 0;
    int generation = 0;  // controller generation the notice belongs to
    StateInfo info;
    std::shared_ptr<const AnimationClip> clip;  // keeps `event` alive
    const AnimationEvent* event = nullptr;
  };
  struct Param {
    float f = 0;
    bool b = false;
  };

  int ParamIndex(std::string_view name, int kind, const char* operation) const;
  void Bind();
  void AdvanceLayer(int layer, float dt);
  void Refresh(int layer, Playback& p);
  void Step(Playback& p, float dt, int layer, bool current, float rootWeight);
  void StartState(int layer, int state, float duration, float normalizedTime);
  int ChooseTransition(int layer, double previousPhase);
  bool ConditionsHold(int layer, int transition) const;
  void CollectEvents(int layer, const Playback& p, double previousPhase);
  Vec3 RootOffset(const Playback& p, double previousPhase) const;
  void Sample(const Playback& p, Pose& pose) const;
  void WritePose();
  StateInfo Info(int layer, const Playback& p) const;
  void Queue(Notice::Kind kind, int layer, const Playback& p);
  void Flush();
  void Dispatch(const Notice& notice);

  // Authored.
  std::string _controller;              // resource path of the controller
  bool _applyRootMotionToBody = true;   // move the body's local position by the root motion

  std::shared_ptr<const AnimatorController> _shared;
  std::shared_ptr<AnimatorOverrideController> _overrides;
  std::vector<Param> _params;
  std::vector<LayerRun> _layers;
  std::vector<LayerRun> _retired;  // layers replaced while their hooks ran; freed after dispatch
  std::array<Ref<Object>, AnimationBones::kCount> _bones;
  std::array<Quat, AnimationBones::kCount> _rest;
  Vec3 _hipsRest{0};
  bool _bound = false;
  Pose _final;
  Vec3 _rootDelta{0};
  std::vector<Notice> _pending;  // hooks and events of the step, dispatched after the pose
  bool _flushing = false;
  int _generation = 0;
};

}  // namespace engine
