// AnimationClip: one keyframed motion of the humanoid rig — bone rotations relative to the rest
// pose, an optional hips offset, an optional root-motion track — and the events it fires.
// Clips are shared, read-only data once built; AnimationAssets loads and caches them.
#pragma once

#include "platform/animation/AnimationBones.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// How a key eases into the next one.
enum class KeyEase {
  Linear,  // constant rate between the two keys
  Smooth,  // slow out of this key and into the next (smoothstep)
};

struct RotationKey {
  float time = 0;                 // seconds from the clip's start
  Quat rotation{1, 0, 0, 0};      // local rotation relative to the bone's rest rotation
  KeyEase ease = KeyEase::Linear; // shape of the segment from this key to the next
};

struct PositionKey {
  float time = 0;
  Vec3 position{0};
  KeyEase ease = KeyEase::Linear;
};

// A named call the clip makes when playback crosses `time`.
struct AnimationEvent {
  enum class Argument {
    None,
    Float,
    String,
  };
  float time = 0;
  std::string function;      // the receiver's function name ("Check4Hit")
  Argument argument = Argument::None;
  float floatValue = 0;      // when argument is Float (0 otherwise)
  std::string stringValue;   // when argument is String (empty otherwise)
};

class AnimationClip {
public:
  AnimationClip(std::string name, float length, bool loop);

  // A clip from its authored JSON (format in docs/animation.md). `where` names the file in
  // messages; `defaultName` is used when the file has no "name". Throws std::runtime_error
  // naming the file and the field.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& where,
                                                 const std::string& defaultName);

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  bool Loop() const { return _loop; }

  // Building (loading code and tests). Keys must be in time order; events are kept sorted.
  void SetRotationKeys(AnimationBone bone, std::vector<RotationKey> keys);
  void SetHipsKeys(std::vector<PositionKey> keys) { _hips = std::move(keys); }
  void SetRootKeys(std::vector<PositionKey> keys) { _root = std::move(keys); }
  void AddEvent(AnimationEvent event);

  // Sampling at `time` seconds (clamped to the keys: before the first key its value, after the
  // last key its value). A bone without keys is at rest (identity).
  bool HasRotation(int bone) const { return !_rotations[bone].empty(); }
  Quat SampleRotation(int bone, float time) const;
  bool HasHips() const { return !_hips.empty(); }
  Vec3 SampleHips(float time) const { return SamplePosition(_hips, time); }
  bool HasRoot() const { return !_root.empty(); }
  Vec3 SampleRoot(float time) const { return SamplePosition(_root, time); }
  // Events in time order.
  const std::vector<AnimationEvent>& Events() const { return _events; }

private:
  // What the spherical blend between two rotation keys computes from the keys alone, worked
  // out once when the keys are set: sampling then costs two sines instead of an arc cosine and
  // three sines, and gives the very same rotation as glm::slerp.
  struct RotationSegment {
    Quat to{1, 0, 0, 0};  // the next key's rotation, negated when that is the shorter way
    bool linear = false;  // the keys are so close that the blend is a straight mix
    float angle = 0;      // the arc between them
    float sinAngle = 1;   // its sine
  };
  static std::vector<RotationSegment> SegmentsOf(const std::vector<RotationKey>& keys);
  static Vec3 SamplePosition(const std::vector<PositionKey>& keys, float time);

  std::string _name;
  float _length;                                                        // seconds, > 0
  bool _loop;                                                           // wraps around by default
  std::array<std::vector<RotationKey>, AnimationBones::kCount> _rotations; // per bone, in time order
  std::array<std::vector<RotationSegment>, AnimationBones::kCount> _segments;  // per bone: key i to i + 1
  std::vector<PositionKey> _hips;                                       // hips offset from rest
  std::vector<PositionKey> _root;                                       // body offset from the start
  std::vector<AnimationEvent> _events;                                  // in time order
};

}  // namespace engine
