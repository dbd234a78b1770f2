// ClipSpec: a clip as the author writes it — keyed poses (Euler degrees per bone relative to the
// rest pose, a hips offset, the body's root motion) and timed events — and its JSON form.
#pragma once

#include "platform/animation/AnimationBones.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace clipauthor {

using engine::AnimationBone;
using engine::Vec3;

// One pose of the rig: per bone Euler degrees (x pitch, y twist, z swing; applied z, x, y).
struct Pose {
  std::array<Vec3, engine::AnimationBones::kCount> _rotation{};
  Vec3 _hips{0};          // hips offset from rest; y is replaced by the grounding when keyed so
  bool _grounded = true;  // the lower ankle stands on the ground (hips y computed from the legs)

  Pose& Set(AnimationBone bone, float x, float y = 0, float z = 0);
  Pose& Add(AnimationBone bone, float x, float y = 0, float z = 0);
  Vec3& operator[](AnimationBone bone) { return _rotation[static_cast<int>(bone)]; }
  const Vec3& operator[](AnimationBone bone) const { return _rotation[static_cast<int>(bone)]; }
  // Airborne or lying: the hips offset is used as written.
  Pose& Free(Vec3 hips);
  Pose& Lift(float dy);  // raises a grounded pose (a hop) by dy above its grounded height

  // Mirror image across the body's left-right plane (left bones take the right ones' angles).
  Pose Mirrored() const;
  // Weighted mix of two poses, per Euler angle (for in-between keys the author wants exact).
  static Pose Mix(const Pose& a, const Pose& b, float t);

  float _lift = 0;  // extra height of a grounded pose
};

struct Key {
  float _time = 0;
  Pose _pose;
  Vec3 _root{0};        // body offset from the clip's start (root motion); x is dropped in game
  bool _smooth = true;  // ease out of this key (smoothstep) rather than a constant rate
};

struct Event {
  float _time = 0;
  std::string _function;
  enum class Arg { None, Float, String } _arg = Arg::None;
  float _float = 0;
  std::string _string;
};

// The kind of clip, for the docs and the content test's checks.
enum class ClipKind {
  Locomotion,  // loops
  Strike,      // Check4Hit before AttackLock
  JumpStrike,  // hit-tested every frame; AttackLock only
  Reaction,
  Other,
};

class ClipSpec {
public:
  ClipSpec(std::string name, float length, bool loop, ClipKind kind)
      : _name(std::move(name)), _length(length), _loop(loop), _kind(kind) {}

  ClipSpec& Key(float time, const Pose& pose, Vec3 root = Vec3(0), bool smooth = true);
  ClipSpec& Fire(float time, const std::string& function);
  ClipSpec& Fire(float time, const std::string& function, float value);
  ClipSpec& Fire(float time, const std::string& function, const std::string& value);
  ClipSpec& Describe(std::string text) {
    _description = std::move(text);
    return *this;
  }

  // The mirror image under another name (left/right reaction pairs).
  ClipSpec Mirrored(std::string name) const;

  // The clip file's JSON. Loops get a closing key equal to the first; grounded poses get their
  // hips height from the legs. Numbers are rounded so the output is stable.
  nlohmann::ordered_json ToJson() const;

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  bool Loop() const { return _loop; }
  ClipKind Kind() const { return _kind; }
  const std::string& Description() const { return _description; }
  const std::vector<Event>& Events() const { return _events; }
  const std::vector<clipauthor::Key>& Keys() const { return _keys; }

private:
  std::string _name;
  float _length;
  bool _loop;
  ClipKind _kind;
  std::string _description;
  std::vector<clipauthor::Key> _keys;
  std::vector<Event> _events;
};

// Height the hips must move by so the lower ankle of the pose rests on the ground (0 at rest).
float GroundingOffset(const Pose& pose);
// Where a bone's joint is, in the animated body's space, for the reference male proportions.
Vec3 JointPosition(const Pose& pose, AnimationBone bone, Vec3 hipsOffset);

}  // namespace clipauthor
