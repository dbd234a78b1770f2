/*
 * Plays a layered state machine on the bones of a body. For each layer, Advance starts a requested
 * state, moves the playback's phase, queues clip events, takes at most one transition and samples
 * a pose. WritePose then blends the layers onto the bones and applies root motion, and Flush runs
 * hooks and event receivers last. Phase counts passes through the motion, so 1.5 is halfway
 * through the second. Callbacks may play states or swap the controller; a generation number on
 * each notice drops those queued for the former controller.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/StateHook.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

REGISTER_COMPONENT(Animator);

namespace {

using Controller = AnimatorController;
constexpr int kFloat = static_cast<int>(Controller::ParameterType::Float);
constexpr int kBool = static_cast<int>(Controller::ParameterType::Bool);
constexpr int kTrigger = static_cast<int>(Controller::ParameterType::Trigger);
// Refresh cuts a state's motions off at kMaxMotions, so a higher limit in the controller would
// silently lose motions.
static_assert(Animator::kMaxMotions == Controller::kMaxBlendMotions);
constexpr int kMaxPassesPerStep = 64;  // a tiny looping clip and a long frame cannot spin for ever

// Reflection across the body's YZ plane.
Quat MirrorRotation(const Quat& q) { return Quat(q.w, q.x, -q.y, -q.z); }
Vec3 MirrorPosition(const Vec3& p) { return Vec3(-p.x, p.y, p.z); }

// A motion without a clip counts as one second long, which keeps the divisions by length in
// Refresh valid.
float ClipLength(const AnimationClip* clip) { return clip ? clip->Length() : 1.0f; }

// Clip time of a motion at `phase`, with the motion's direction.
float ClipTime(double phase, bool loop, float length, bool reversed) {
  // A looping phase keeps only its fraction: 2.25 on a 2 second clip gives 0.5 s, or 1.5 s when
  // reversed. Without looping the time stays at the end once the phase passes 1.
  const double f = loop ? phase - std::floor(phase) : std::min(phase, 1.0);
  const float t = static_cast<float>(f) * length;
  return reversed ? length - t : t;
}

void AddWeighted(Quat& sum, const Quat& q, float w) {
  // A quaternion and its negative are the same rotation but would cancel in a sum, so each is
  // flipped to the side the sum is already on. The first one meets a zero sum and keeps its sign.
  const float sign = glm::dot(sum, q) < 0 ? -1.0f : 1.0f;
  sum.w += q.w * w * sign;
  sum.x += q.x * w * sign;
  sum.y += q.y * w * sign;
  sum.z += q.z * w * sign;
}

}  // namespace

Animator::Animator() {
  _rest.fill(Quat(1, 0, 0, 0));
  _final.rotation.fill(Quat(1, 0, 0, 0));
  _pending.reserve(32);
}

Animator::~Animator() = default;

void Animator::OnCreate() {
  // A controller already set from code wins over the path.
  if (_shared || _controller.empty()) return;
  AnimationAssets* assets = AnimatorSystem::Of(GetScene()).Assets();
  if (!assets) {
    Log::WarnOnce("animator assets", "Animator on \"" + GetObject().Name() + "\": no AnimationAssets or Resources to load \"" +
                                         _controller + "\" from");
    return;
  }
  if (auto controller = assets->FindController(_controller)) SetController(controller);
}

void Animator::OnEnable() { AnimatorSystem::Of(GetScene()).Add(*this); }

void Animator::OnDisable() {
  if (auto* system = GetScene().GetSystem<AnimatorSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Makes the notices queued so far stale: Flush skips them, and Dispatch stops partway through a
  // list of hooks.
  ++_generation;
  _shared = std::move(controller);
  _overrides = std::make_shared<AnimatorOverrideController>(_shared);
  _params.clear();
  // The hook now running may belong to these layers, so they are kept until Flush has finished
  // instead of being destroyed under it.
  if (_flushing) std::move(_layers.begin(), _layers.end(), std::back_inserter(_retired));
  _layers.clear();
  if (!_shared) return;
  // Values are kept in the order of the controller's parameters, so an index from FindParameter
  // serves for both.
  for (const auto& p : _shared->Parameters()) _params.push_back({p.defaultFloat, p.defaultBool});
  _layers.resize(_shared->Layers().size());
  for (std::size_t i = 0; i < _layers.size(); ++i) {
    const auto& def = _shared->Layers()[i];
    LayerRun& run = _layers[i];
    run.weight = def.weight;
    run.current.state = def.defaultState;
    run.output.rotation.fill(Quat(1, 0, 0, 0));
    run.frozen.rotation.fill(Quat(1, 0, 0, 0));
    run.hooks.resize(def.states.size());
    for (std::size_t s = 0; s < def.states.size(); ++s)
      for (const auto& description : def.states[s].hooks) {
        try {
          run.hooks[s].push_back(AnimatorController::MakeHook(description));
        } catch (const std::exception& e) {
          // A hook that cannot be made is logged and left out; the state and its other hooks still
          // work.
          Log::Error("{}", e.what());
        }
      }
  }
}

std::shared_ptr<AnimatorOverrideController> Animator::ReWrap() {
  // Copies the current clips slot by slot into a new set, so later changes to the former set no
  // longer reach this animator.
  auto fresh = std::make_shared<AnimatorOverrideController>(_shared);
  if (_overrides && _shared)
    for (int s = 0; s < static_cast<int>(_shared->Slots().size()); ++s) fresh->SetBySlotIndex(s, _overrides->BySlotIndex(s));
  _overrides = fresh;
  return fresh;
}

void Animator::SetOverrides(std::shared_ptr<AnimatorOverrideController> overrides) {
  // Refresh reads overrides by slot index, and an index only has meaning within one controller.
  if (!overrides || overrides->Controller() != _shared) {
    Log::WarnOnce("animator overrides " + GetObject().Name(),
                  "Animator on \"" + GetObject().Name() + "\": an override set for another controller is ignored");
    return;
  }
  _overrides = std::move(overrides);
}

bool Animator::SetOverride(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  if (_overrides && _overrides->Set(slot, std::move(clip))) return true;
  Log::WarnOnce("animator slot " + std::string(slot),
                "Animator on \"" + GetObject().Name() + "\": the controller has no slot \"" + std::string(slot) + "\"");
  return false;
}

bool Animator::SetOverride(std::string_view slot, const std::string& clipPath) {
  AnimationAssets* assets = AnimatorSystem::Of(GetScene()).Assets();
  auto clip = assets ? assets->FindClip(clipPath) : nullptr;
  if (!clip) return false;
  return SetOverride(slot, std::move(clip));
}

int Animator::ParamIndex(std::string_view name, int kind, const char* operation) const {
  const int index = _shared ? _shared->FindParameter(name) : -1;
  // A missing or differently typed parameter gives -1 and one warning per name and operation;
  // setters then do nothing and getters return 0 or false.
  if (index >= 0 && static_cast<int>(_shared->Parameters()[index].type) == kind) return index;
  Log::WarnOnce(std::string("animator parameter ") + std::string(name) + operation,
                std::string("Animator on \"") + GetObject().Name() + "\": " + operation + "(\"" + std::string(name) +
                    "\"): " + (index < 0 ? "no such parameter" : "the parameter is of another kind"));
  return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ParamIndex(name, kFloat, "SetFloat"); i >= 0) _params[i].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = ParamIndex(name, kFloat, "GetFloat");
  return i >= 0 ? _params[i].f : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParamIndex(name, kBool, "SetBool"); i >= 0) _params[i].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = ParamIndex(name, kBool, "GetBool");
  return i >= 0 && _params[i].b;
}
void Animator::SetTrigger(std::string_view name) {
  // Triggers share the bool field. One stays set until a transition that tests it is taken or
  // ResetTrigger clears it.
  if (int i = ParamIndex(name, kTrigger, "SetTrigger"); i >= 0) _params[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParamIndex(name, kTrigger, "ResetTrigger"); i >= 0) _params[i].b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = ParamIndex(name, kTrigger, "IsTriggerSet");
  return i >= 0 && _params[i].b;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is the base that WritePose starts from, so its weight cannot be changed here; a
  // request for it is ignored without a warning.
  if (layer <= 0 || layer >= LayerCount()) {
    if (layer != 0) Log::WarnOnce("animator layer weight", "Animator: SetLayerWeight on a layer it does not have");
    return;
  }
  _layers[layer].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < LayerCount() ? _layers[layer].weight : 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int index = _shared ? _shared->FindState(layer, state) : -1;
  if (index < 0) {
    Log::WarnOnce("animator play " + std::string(state),
                  "Animator on \"" + GetObject().Name() + "\": no state \"" + std::string(state) + "\" to play");
    return;
  }
  // Only records the request, which AdvanceLayer starts at the next step. A second Play on the
  // layer before then replaces the first.
  _layers[layer].hasPlay = true;
  _layers[layer].play = {index, normalizedTime, 0};
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
  Play(state, layer, 0);
  if (layer >= 0 && layer < LayerCount() && _layers[layer].hasPlay) _layers[layer].play.duration = std::max(0.0f, duration);
}

StateInfo Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return StateInfo{};
  return Info(layer, _layers[layer].current);
}

bool Animator::IsInTransition(int layer) const { return layer >= 0 && layer < LayerCount() && _layers[layer].fading; }

StateInfo Animator::Info(int layer, const Playback& p) const {
  StateInfo info;
  if (!_shared || p.state < 0) return info;
  info.name = _shared->Layers()[layer].states[p.state].name;
  info.layer = layer;
  // Not wrapped: a looping state in its third pass reports a value between 2 and 3.
  info.normalizedTime = static_cast<float>(p.phase);
  info.length = p.length;
  info.speed = p.speed;
  info.loop = p.loop;
  info.mirrored = p.mirrored;
  return info;
}

void Animator::Rebind() {
  Object& body = GetObject();
  for (int b = 0; b < AnimationBones::kCount; ++b) {
    Object* bone = body.FindDescendant(AnimationBones::Name(b));
    _bones[b] = bone;
    // Whatever rotation the bone has now becomes its rest, so this must run while the body stands
    // in its rest pose, as Advance does before writing the first one. Bones that are not found
    // stay null and WritePose skips them.
    _rest[b] = bone ? bone->LocalRotation() : Quat(1, 0, 0, 0);
  }
  const Object* hips = _bones[static_cast<int>(AnimationBone::Hips)].Get();
  _hipsRest = hips ? hips->LocalPosition() : Vec3(0);
  _bound = true;
}

// --- stepping -------------------------------------------------------------------------------

void Animator::Advance(float deltaTime) {
  // A step without time changes nothing: a requested Play stays waiting and no notices go out.
  if (!_shared || deltaTime <= 0) return;
  if (!_bound) Rebind();
  const auto keep = _shared;  // a hook may swap the controller; this step finishes on the old one
  // Step adds to this layer by layer and WritePose turns it, so each step has to start from zero.
  _rootDelta = Vec3(0);
  for (int i = 0; i < LayerCount(); ++i) AdvanceLayer(i, deltaTime);
  WritePose();
  // Callbacks run only after the pose is written, so they see this step's bones and cannot change
  // the layers halfway through the loop above.
  Flush();
}

void Animator::AdvanceLayer(int layer, float dt) {
  LayerRun& run = _layers[layer];
  // The default state is entered at the first step, not in SetController. With a Play already
  // waiting, hooks get Enter and Exit for the default state and then Enter for the played one, so
  // the calls stay paired.
  if (!run.entered) {
    run.entered = true;
    Refresh(layer, run.current);
    Queue(Notice::Kind::Enter, layer, run.current);
  }
  if (run.hasPlay) {
    run.hasPlay = false;
    StartState(layer, run.play.state, run.play.duration, run.play.normalizedTime);
  }

  // Parameters and override clips may have changed since the last step, and Step needs the new
  // rate. An outgoing state is not refreshed: it fades with the weights, clips and speeds it had
  // when it was left.
  Refresh(layer, run.current);
  const double previous = run.current.phase;
  const float fadeWeight = [&] {
    if (!run.fading) return 1.0f;
    // The fade moves first, so its weight also splits this step's root motion. With a duration of
    // 0.2 and steps of 0.05, the first step counts 0.25 of the incoming state and 0.75 of the
    // outgoing one.
    run.fade += dt;
    return run.fadeDuration > 0 ? Clamp01(run.fade / run.fadeDuration) : 1.0f;
  }();
  Step(run.current, dt, layer, true, fadeWeight);
  if (run.fading) {
    // A frozen outgoing side is a still pose with no phase to move and no root motion to add.
    if (!run.outgoingFrozen) Step(run.outgoing, dt, layer, false, 1 - fadeWeight);
    if (fadeWeight >= 1) {
      run.fading = false;
      run.outgoing = Playback{};  // lets go of its clips
    }
  }

  // One transition per layer and step; the state it leads to starts at the next step.
  if (const int t = ChooseTransition(layer, previous); t >= 0) {
    const auto& transition = _shared->Layers()[layer].transitions[t];
    // Triggers are used up only by a transition that is taken. Layers share the parameters and run
    // in order, so a later layer already finds the trigger off in the same step.
    for (const auto& c : transition.conditions)
      if (c.mode == Controller::ConditionMode::Trigger) _params[c.parameter].b = false;
    StartState(layer, transition.to, transition.duration, 0);
  }

  Pose& pose = run.output;
  if (!run.fading) {
    Sample(run.current, pose);
    return;
  }
  Pose incoming;
  Sample(run.current, incoming);
  Pose outgoing;
  if (run.outgoingFrozen) outgoing = run.frozen;
  else Sample(run.outgoing, outgoing);
  // Worked out again because a transition taken just above has set the fade back to 0; that step
  // still shows the outgoing pose alone.
  const float w = run.fadeDuration > 0 ? Clamp01(run.fade / run.fadeDuration) : 1.0f;
  for (int b = 0; b < AnimationBones::kCount; ++b) pose.rotation[b] = glm::slerp(outgoing.rotation[b], incoming.rotation[b], w);
  pose.hips = glm::mix(outgoing.hips, incoming.hips, w);
}

void Animator::Step(Playback& p, float dt, int layer, bool current, float rootWeight) {
  const double previous = p.phase;
  // The rate is in passes per second: a 2 second clip at speed 1 has 0.5, so a step of 0.1 adds
  // 0.05.
  p.phase += static_cast<double>(p.rate) * dt;
  // Only the current state fires events, not the one fading out, and a layer above the base with
  // no weight stays silent.
  if (current && !p.clipSwapped && (layer == 0 || _layers[layer].weight > 0)) CollectEvents(layer, p, previous);
  p.clipSwapped = false;
  // Root motion comes from the base layer alone and stays in the body's own axes until WritePose
  // turns it.
  if (layer == 0 && rootWeight > 0) _rootDelta += RootOffset(p, previous) * rootWeight;
}

void Animator::Refresh(int layer, Playback& p) {
  const auto& state = _shared->Layers()[layer].states[p.state];
  p.motionCount = std::min(static_cast<int>(state.motions.size()), kMaxMotions);
  p.speed = state.speed * (state.speedParameter >= 0 ? _params[state.speedParameter].f : 1.0f);
  if (p.speed < 0) {
    Log::WarnOnce("animator negative speed " + state.name,
                  "Animator: state \"" + state.name + "\" was given a negative speed; it holds still instead");
    p.speed = 0;
  }
  p.mirrored = state.mirrorParameter >= 0 && _params[state.mirrorParameter].b;

  // Weights: one motion, or the two around the blend parameter.
  p.weights.fill(0);
  if (state.blendParameter < 0 || p.motionCount == 1) {
    p.weights[0] = 1;
  } else {
    // Thresholds must rise along the list. With 0, 2, 5 and a value of 3 the second and third
    // motions share: t = 1 / 3, so the weights are 0, 0.67, 0.33. A value outside the range takes
    // the nearest end motion whole.
    const float v = _params[state.blendParameter].f;
    const int last = p.motionCount - 1;
    if (v <= state.motions[0].threshold) p.weights[0] = 1;
    else if (v >= state.motions[last].threshold) p.weights[last] = 1;
    else
      for (int k = 0; k < last; ++k) {
        const float a = state.motions[k].threshold, b = state.motions[k + 1].threshold;
        if (v >= a && v <= b) {
          const float t = b > a ? (v - a) / (b - a) : 1;
          p.weights[k] = 1 - t;
          p.weights[k + 1] = t;
          break;
        }
      }
  }

  float rate = 0, length = 0;
  p.dominant = 0;
  for (int k = 0; k < p.motionCount; ++k) {
    const auto& m = state.motions[k];
    // An empty override slot falls back to the clip the controller names.
    const auto& overridden = _overrides->BySlotIndex(m.slot);
    const auto& clip = overridden ? overridden : m.clip;
    // A clip swapped into a state that is already playing comes in mid-way: its events before
    // this point were never reached, so none fire in the step of the swap (an attack slot
    // refilled for the next blow must not run the new clip's events on the old playback).
    if (p.clips[k] != clip && p.phase > 0) p.clipSwapped = true;
    p.clips[k] = clip;
    p.motionSpeeds[k] = m.speed * (m.speedParameter >= 0 ? _params[m.speedParameter].f : 1.0f);
    // The inequality works as an exclusive or: a mirrored motion in a mirrored state plays
    // unmirrored.
    p.motionMirrored[k] = p.mirrored != (m.mirrorParameter >= 0 && _params[m.mirrorParameter].b);
    const float len = ClipLength(p.clips[k].get());
    // The motions share one phase, so their rates are blended too. Clips of 1 and 2 seconds at
    // equal weight and speed 1 give 0.5 * 1 + 0.5 * 0.5 = 0.75 passes per second. The absolute
    // value keeps the phase growing; a negative speed only reverses the clip time.
    rate += p.weights[k] * std::abs(p.motionSpeeds[k]) / len;
    length += p.weights[k] * len;
    // On equal weights the earlier motion stays dominant, and only the dominant motion's events
    // fire.
    if (p.weights[k] > p.weights[p.dominant]) p.dominant = k;
  }
  p.rate = rate * p.speed;
  p.length = length;
  const AnimationClip* first = p.clips[0].get();
  // A state may force looping on or off; a negative setting leaves it open. Then blends and states
  // without a clip loop, and a single clip decides for itself.
  p.loop = state.loop >= 0 ? state.loop == 1 : (state.blendParameter >= 0 || !first || first->Loop());
}

void Animator::StartState(int layer, int state, float duration, float normalizedTime) {
  LayerRun& run = _layers[layer];
  // Must come before the current playback is replaced, as the notice describes the state being
  // left.
  Queue(Notice::Kind::Exit, layer, run.current);
  if (duration > 0) {
    if (run.fading) {
      // Interrupted cross-fade: fade out of what was on screen.
      run.frozen = run.output;
      run.outgoingFrozen = true;
    } else {
      run.outgoing = run.current;
      run.outgoingFrozen = false;
    }
    run.fading = true;
  } else {
    run.fading = false;
    run.outgoing = Playback{};
  }
  run.fade = 0;
  run.fadeDuration = duration;
  run.current = Playback{};
  run.current.state = state;
  // A state started partway finds its clip slots empty in Refresh, which counts as a swap, so its
  // first step fires no events.
  run.current.phase = std::max(0.0f, normalizedTime);
  // Fills in speed, length and looping before the Enter notice copies them.
  Refresh(layer, run.current);
  Queue(Notice::Kind::Enter, layer, run.current);
}

bool Animator::ConditionsHold(int layer, int transition) const {
  // An empty list holds, so such a transition depends on its exit time alone. Triggers are only
  // tested here; AdvanceLayer clears them once the transition is taken.
  for (const auto& c : _shared->Layers()[layer].transitions[transition].conditions) {
    const Param& v = _params[c.parameter];
    switch (c.mode) {
      case Controller::ConditionMode::Greater: if (!(v.f > c.threshold)) return false; break;
      case Controller::ConditionMode::Less: if (!(v.f < c.threshold)) return false; break;
      case Controller::ConditionMode::True:
      case Controller::ConditionMode::Trigger: if (!v.b) return false; break;
      case Controller::ConditionMode::False: if (v.b) return false; break;
    }
  }
  return true;
}

int Animator::ChooseTransition(int layer, double previousPhase) {
  const auto& def = _shared->Layers()[layer];
  const LayerRun& run = _layers[layer];
  // Any State first: it may interrupt a cross-fade.
  for (int t : def.anyStateTransitions) {
    const auto& transition = def.transitions[t];
    if (!transition.canTransitionToSelf && transition.to == run.current.state) continue;
    if (ConditionsHold(layer, t)) return t;
  }
  // A state's own transitions wait until the cross-fade into it is over.
  if (run.fading) return -1;
  const double now = run.current.phase;
  // List order is priority: the first transition that qualifies wins.
  for (int t : def.states[run.current.state].transitions) {
    const auto& transition = def.transitions[t];
    if (transition.hasExitTime) {
      const double e = transition.exitTime;
      bool reached;
      if (e < 1 && run.current.loop) {
        // Once per pass, when the pass's fraction crosses the exit time.
        const double crossing = std::floor(previousPhase - e) + 1 + e;  // first e + n above previousPhase
        // For an exit time of 0.8 and a step from 1.7 to 1.85 the crossing is 0 + 1 + 0.8 = 1.8,
        // so it is reached; from 1.85 on, the next is 2.8. An exit time of 0 would first be found
        // at 1, so the very start is admitted separately.
        reached = (crossing <= now) || (previousPhase == 0 && e == 0);
      } else {
        // Stays true once passed, so the conditions may come true later. In a looping state, an
        // exit time of 2.5 means halfway through the third pass.
        reached = now >= e;
      }
      if (!reached) continue;
    }
    if (ConditionsHold(layer, t)) return t;
  }
  return -1;
}

void Animator::CollectEvents(int layer, const Playback& p, double previousPhase) {
  const auto& clipPtr = p.clips[p.dominant];
  const AnimationClip* clip = clipPtr.get();
  if (!clip || clip->Events().empty() || p.phase <= previousPhase) return;
  const auto& events = clip->Events();
  const double length = clip->Length();
  const bool reversed = p.motionSpeeds[p.dominant] < 0;
  // Steps cover [from, to) in seconds along the clip, so an event on the border between two steps
  // belongs to the later one and fires once.
  const double from = previousPhase * length, to = p.phase * length;
  const int count = static_cast<int>(events.size());
  // A reversed clip plays its events as a forward clip with times (length - t).
  auto timeOf = [&](int i) { return reversed ? length - events[count - 1 - i].time : static_cast<double>(events[i].time); };
  auto eventAt = [&](int i) -> const AnimationEvent& { return reversed ? events[count - 1 - i] : events[i]; };

  auto fire = [&](const AnimationEvent& e) {
    Notice n;
    n.kind = Notice::Kind::Event;
    n.layer = layer;
    n.state = p.state;
    n.generation = _generation;
    n.info = Info(layer, p);
    // Holding the clip keeps the event pointer below valid until dispatch, even if a callback
    // replaces the override in the meantime.
    n.clip = clipPtr;
    n.event = &e;
    _pending.push_back(std::move(n));
  };
  if (!p.loop) {
    for (int i = 0; i < count; ++i) {
      const double t = timeOf(i);
      // An event at the very end fires as soon as the end is reached: in a 2 second clip, the step
      // from 1.95 to 2 fires it, and the next one starts at 2 and does not.
      const bool crossed = t < length ? (from <= t && t < to) : (from < length && to >= length);
      if (crossed) fire(eventAt(i));
    }
    return;
  }
  // Pass k holds the event at k * length + t; the interval [from, to) is the step. The pass
  // before `from`'s is looked at too, for an event at the very end of a pass that ended
  // exactly at `from`.
  const long first = std::max(0L, static_cast<long>(std::floor(from / length)) - 1);
  const long last = std::min(first + kMaxPassesPerStep, static_cast<long>(std::floor(to / length)));
  for (long k = first; k <= last; ++k)
    for (int i = 0; i < count; ++i) {
      const double u = static_cast<double>(k) * length + timeOf(i);
      if (u >= from && u < to) fire(eventAt(i));
    }
}

Vec3 Animator::RootOffset(const Playback& p, double previousPhase) const {
  Vec3 sum(0);
  for (int k = 0; k < p.motionCount; ++k) {
    const AnimationClip* clip = p.clips[k].get();
    if (p.weights[k] <= 0 || !clip || !clip->HasRoot()) continue;
    const float len = clip->Length();
    const bool reversed = p.motionSpeeds[k] < 0;
    Vec3 offset;
    if (p.loop) {
      // Each wrap adds the travel of a whole pass. If the root moves evenly from 0 to 2, a step
      // from phase 0.9 to 1.1 gives 0.2 - 1.8 + 1 * 2 = 0.4 instead of a jump back. A reversed
      // clip swaps the two ends.
      const double passes = std::floor(p.phase) - std::floor(previousPhase);
      const Vec3 passStart = clip->SampleRoot(reversed ? len : 0), passEnd = clip->SampleRoot(reversed ? 0 : len);
      offset = clip->SampleRoot(ClipTime(p.phase, true, len, reversed)) -
               clip->SampleRoot(ClipTime(previousPhase, true, len, reversed)) +
               static_cast<float>(passes) * (passEnd - passStart);
    } else {
      // Both times stop at the clip's end, so a finished motion adds no further offset.
      offset = clip->SampleRoot(ClipTime(p.phase, false, len, reversed)) -
               clip->SampleRoot(ClipTime(previousPhase, false, len, reversed));
    }
    if (p.motionMirrored[k]) offset = MirrorPosition(offset);
    sum += offset * p.weights[k];
  }
  return sum;
}

void Animator::Sample(const Playback& p, Pose& pose) const {
  int active = 0, only = 0;
  for (int k = 0; k < p.motionCount; ++k)
    if (p.weights[k] > 0) ++active, only = k;
  // A single motion needs no weighted sum or normalizing; its rotations are taken as sampled.
  if (active <= 1) {
    const AnimationClip* clip = p.clips[only].get();
    const bool mirrored = p.motionMirrored[only];
    const float t = ClipTime(p.phase, p.loop, ClipLength(clip), p.motionSpeeds[only] < 0);
    for (int b = 0; b < AnimationBones::kCount; ++b) {
      if (!clip) {
        pose.rotation[b] = Quat(1, 0, 0, 0);
        continue;
      }
      // A mirrored bone takes its partner's rotation, reflected: the left hand plays what the clip
      // has for the right.
      const Quat q = clip->SampleRotation(mirrored ? AnimationBones::Mirror(b) : b, t);
      pose.rotation[b] = mirrored ? MirrorRotation(q) : q;
    }
    const Vec3 hips = clip ? clip->SampleHips(t) : Vec3(0);
    pose.hips = mirrored ? MirrorPosition(hips) : hips;
    return;
  }
  // AddWeighted builds a sum, so it has to start from zero and not from the identity.
  for (auto& q : pose.rotation) q = Quat(0, 0, 0, 0);
  pose.hips = Vec3(0);
  for (int k = 0; k < p.motionCount; ++k) {
    const float w = p.weights[k];
    if (w <= 0) continue;
    const AnimationClip* clip = p.clips[k].get();
    const bool mirrored = p.motionMirrored[k];
    const float t = ClipTime(p.phase, p.loop, ClipLength(clip), p.motionSpeeds[k] < 0);
    for (int b = 0; b < AnimationBones::kCount; ++b) {
      Quat q = clip ? clip->SampleRotation(mirrored ? AnimationBones::Mirror(b) : b, t) : Quat(1, 0, 0, 0);
      if (mirrored) q = MirrorRotation(q);
      AddWeighted(pose.rotation[b], q, w);
    }
    const Vec3 hips = clip ? clip->SampleHips(t) : Vec3(0);
    pose.hips += (mirrored ? MirrorPosition(hips) : hips) * w;
  }
  // A weighted sum of differing unit quaternions is shorter than 1 and must be scaled back to be a
  // rotation.
  for (auto& q : pose.rotation) q = glm::normalize(q);
}

void Animator::WritePose() {
  const auto& defs = _shared->Layers();
  // The base pose is taken whole; higher layers then blend over it in order, each by its weight
  // and only on the bones in its mask.
  _final = _layers[0].output;
  for (int i = 1; i < LayerCount(); ++i) {
    const float w = _layers[i].weight;
    if (w <= 0) continue;
    const Pose& layerPose = _layers[i].output;
    for (int b = 0; b < AnimationBones::kCount; ++b)
      if (defs[i].mask[b]) _final.rotation[b] = glm::slerp(_final.rotation[b], layerPose.rotation[b], w);
    if (defs[i].mask[static_cast<int>(AnimationBone::Hips)]) _final.hips = glm::mix(_final.hips, layerPose.hips, w);
  }
  const auto& baseMask = defs[0].mask;
  for (int b = 0; b < AnimationBones::kCount; ++b) {
    Object* bone = _bones[b].Get();
    if (!bone) continue;
    bool driven = baseMask[b];
    // A bone counts as driven if the base mask or a weighted layer's mask has it. Others are not
    // written, so they keep what other code gave them.
    for (int i = 1; i < LayerCount() && !driven; ++i) driven = defs[i].mask[b] && _layers[i].weight > 0;
    if (!driven) continue;
    // Clip rotations are relative to rest, so they are applied on top of the rest rotation. The
    // hips are the only bone that is also moved.
    bone->SetLocalRotation(_rest[b] * _final.rotation[b]);
    if (b == static_cast<int>(AnimationBone::Hips)) bone->SetLocalPosition(_hipsRest + _final.hips);
  }
  Object& body = GetObject();
  // Turns the offset from the body's axes into its parent's, whether or not it is applied to the
  // body below.
  _rootDelta = body.LocalRotation() * _rootDelta;
  if (_applyRootMotionToBody) body.SetLocalPosition(body.LocalPosition() + _rootDelta);
}

// --- notices --------------------------------------------------------------------------------

void Animator::Queue(Notice::Kind kind, int layer, const Playback& p) {
  if (p.state < 0) return;
  Notice n;
  n.kind = kind;
  n.layer = layer;
  n.state = p.state;
  n.generation = _generation;
  // The info is copied now because the playback may have moved on or been replaced by the time
  // Flush runs.
  n.info = Info(layer, p);
  _pending.push_back(std::move(n));
}

void Animator::Flush() {
  // A call made from within a callback returns here; the outer loop reads the size anew each time
  // and reaches whatever was added.
  if (_flushing) return;
  _flushing = true;
  for (std::size_t i = 0; i < _pending.size(); ++i) {
    const Notice notice = _pending[i];  // a copy: dispatching may queue more
    if (notice.generation == _generation) Dispatch(notice);
  }
  _pending.clear();
  // Only now is no hook of a replaced controller still running, so the layers set aside by
  // SetController can go.
  _retired.clear();
  _flushing = false;
}

void Animator::Dispatch(const Notice& notice) {
  if (notice.kind != Notice::Kind::Event) {
    const auto& hooks = _layers[notice.layer].hooks[notice.state];
    for (std::size_t h = 0; h < hooks.size(); ++h) {
      if (notice.kind == Notice::Kind::Enter) hooks[h]->OnStateEnter(*this, notice.info);
      else hooks[h]->OnStateExit(*this, notice.info);
      // Has to come before the loop looks at `hooks` again: the reference points into layers that
      // SetController has cleared.
      if (notice.generation != _generation) return;  // the hook replaced the controller
    }
    return;
  }
  bool received = false;
  const auto& components = GetObject().Components();
  // The size is read on each turn, as a handler may add components. The event goes to each
  // receiver on the object, not just the first that takes it.
  for (std::size_t c = 0; c < components.size(); ++c) {
    auto* receiver = dynamic_cast<AnimationEventReceiver*>(components[c].get());
    if (receiver && !receiver->IsPendingRemoval() && receiver->Receive(*notice.event)) received = true;
  }
  if (!received)
    Log::WarnOnce("animation event " + notice.event->function,
                  "animation event \"" + notice.event->function + "\" of clip \"" + notice.clip->Name() + "\" on \"" +
                      GetObject().Name() + "\" has no receiver");
}

}  // namespace engine
