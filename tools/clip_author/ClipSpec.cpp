// Clip specs: poses, mirroring, the legs' grounding and the clip file's JSON.
#include "ClipSpec.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace clipauthor {

namespace {

// Turns keyed poses and timed events into a clip's JSON. Poses are built by chained setters,
// mirrored or mixed, and then handed to a ClipSpec, which checks key times as they arrive. ToJson
// does the rest on copies: it closes loops, sets the hips height of grounded poses by walking the
// bone table down to the feet, drops tracks that stay at zero and sorts the events. Errors are
// thrown as runtime_error with the clip's name in front.
constexpr int kCount = engine::AnimationBones::kCount;
int Index(AnimationBone bone) { return static_cast<int>(bone); }

// Joint offsets from the parent joint, the reference male body (height 1, build 0.3).
struct BoneRow {
  AnimationBone parent;
  Vec3 offset;
};
// Rows are looked up by the bone's enum value, so their order must match AnimationBone. Count as a
// parent marks the root.
const std::array<BoneRow, kCount>& Rows() {
  static const std::array<BoneRow, kCount> rows = {{
      {AnimationBone::Count, {0, 0.95f, 0}},           // Hips
      {AnimationBone::Hips, {0, 0.10f, 0}},            // Spine
      {AnimationBone::Spine, {0, 0.20f, 0}},           // Chest
      {AnimationBone::Chest, {0, 0.27f, 0}},           // Neck
      {AnimationBone::Neck, {0, 0.055f, 0}},           // Head
      {AnimationBone::Chest, {0.30f, 0.17f, 0}},       // LeftUpperArm
      {AnimationBone::LeftUpperArm, {0, -0.27f, 0}},   // LeftLowerArm
      {AnimationBone::LeftLowerArm, {0, -0.25f, 0}},   // LeftHand
      {AnimationBone::Chest, {-0.30f, 0.17f, 0}},      // RightUpperArm
      {AnimationBone::RightUpperArm, {0, -0.27f, 0}},  // RightLowerArm
      {AnimationBone::RightLowerArm, {0, -0.25f, 0}},  // RightHand
      {AnimationBone::Hips, {0.105f, -0.05f, 0}},      // LeftUpperLeg
      {AnimationBone::LeftUpperLeg, {0, -0.40f, 0}},   // LeftLowerLeg
      {AnimationBone::LeftLowerLeg, {0, -0.40f, 0}},   // LeftFoot
      {AnimationBone::Hips, {-0.105f, -0.05f, 0}},     // RightUpperLeg
      {AnimationBone::RightUpperLeg, {0, -0.40f, 0}},  // RightLowerLeg
      {AnimationBone::RightLowerLeg, {0, -0.40f, 0}},  // RightFoot
  }};
  return rows;
}

// Recurses up to the hips and composes on the way back. A joint's position depends on its
// ancestors' rotations but not on its own, which only moves its children.
void WorldOf(const Pose& pose, AnimationBone bone, Vec3 hipsOffset, Vec3& position, engine::Quat& rotation) {
  const BoneRow& row = Rows()[Index(bone)];
  const engine::Quat local = engine::QuatFromEulerDegrees(pose[bone]);
  if (row.parent == AnimationBone::Count) {
    position = row.offset + hipsOffset;
    rotation = local;
    return;
  }
  Vec3 parentPosition;
  engine::Quat parentRotation;
  WorldOf(pose, row.parent, hipsOffset, parentPosition, parentRotation);
  position = parentPosition + parentRotation * row.offset;
  rotation = parentRotation * local;
}

// Rounded in decimal (step 0.1 or 0.001) so files print short, stable numbers.
double Round(float v, double step) {
  // Dividing by 1 / step, rather than multiplying by step, gives the double nearest to the
  // decimal: 0.31 at step 0.1 becomes 3 / 10 = 0.3, while 3 * 0.1 would print as
  // 0.30000000000000004.
  const double r = std::round(double(v) / step) / (1 / step);
  return r == 0 ? 0.0 : r;  // no "-0"
}
nlohmann::ordered_json Euler(const Vec3& e) { return {Round(e.x, 0.1), Round(e.y, 0.1), Round(e.z, 0.1)}; }
nlohmann::ordered_json Position(const Vec3& p) { return {Round(p.x, 0.001), Round(p.y, 0.001), Round(p.z, 0.001)}; }
nlohmann::ordered_json Time(float t) { return Round(t, 0.001); }

// Reflection across x = 0 keeps turns about x and reverses those about y and z: (10, 20, 30)
// becomes (10, -20, -30).
Vec3 MirrorEuler(const Vec3& e) { return Vec3(e.x, -e.y, -e.z); }

}  // namespace

Pose& Pose::Set(AnimationBone bone, float x, float y, float z) {
  (*this)[bone] = Vec3(x, y, z);
  return *this;
}

Pose& Pose::Add(AnimationBone bone, float x, float y, float z) {
  (*this)[bone] += Vec3(x, y, z);
  return *this;
}

// Also puts _lift out of use, since ToJson adds it to grounded poses only.
Pose& Pose::Free(Vec3 hips) {
  _grounded = false;
  _hips = hips;
  return *this;
}

// Replaces any earlier lift instead of adding to it.
Pose& Pose::Lift(float dy) {
  _lift = dy;
  return *this;
}

Pose Pose::Mirrored() const {
  Pose m = *this;
  // Reads from this pose and writes to the copy, so swapping left and right never reads an angle
  // already overwritten.
  for (int b = 0; b < kCount; ++b) m._rotation[engine::AnimationBones::Mirror(b)] = MirrorEuler(_rotation[b]);
  m._hips.x = -_hips.x;
  return m;
}

Pose Pose::Mix(const Pose& a, const Pose& b, float t) {
  Pose m = a;
  // Angles mix as plain numbers, not along the shorter turn: halfway between 170 and -170 is 0,
  // not 180.
  for (int i = 0; i < kCount; ++i) m._rotation[i] = glm::mix(a._rotation[i], b._rotation[i], t);
  m._hips = glm::mix(a._hips, b._hips, t);
  m._lift = engine::Lerp(a._lift, b._lift, t);
  // A flag cannot be blended, so it switches to b's value from t = 0.5 on.
  m._grounded = t < 0.5f ? a._grounded : b._grounded;
  return m;
}

Vec3 JointPosition(const Pose& pose, AnimationBone bone, Vec3 hipsOffset) {
  Vec3 position;
  engine::Quat rotation;
  WorldOf(pose, bone, hipsOffset, position, rotation);
  return position;
}

float GroundingOffset(const Pose& pose) {
  const float left = JointPosition(pose, AnimationBone::LeftFoot, Vec3(0)).y;
  const float right = JointPosition(pose, AnimationBone::RightFoot, Vec3(0)).y;
  // 0.1 is the ankle height at rest: 0.95 - 0.05 - 0.40 - 0.40. With both thighs pitched 90
  // degrees the feet are at 0.90, so the hips must move by 0.1 - 0.9 = -0.8. The lower foot
  // decides, so a raised leg does not lift the body.
  return 0.1f - std::min(left, right);
}

ClipSpec& ClipSpec::Key(float time, const Pose& pose, Vec3 root, bool smooth) {
  if (time < 0 || time > _length + 1e-4f) throw std::runtime_error(_name + ": key outside the clip");
  // Keys must come in strictly rising time; a second key at the same time is refused too.
  if (!_keys.empty() && time <= _keys.back()._time) throw std::runtime_error(_name + ": keys out of order");
  _keys.push_back({time, pose, root, smooth});
  return *this;
}

// Events may be added in any order, and their times are not checked until ToJson. The Arg tag set
// by each overload decides which value is written.
ClipSpec& ClipSpec::Fire(float time, const std::string& function) {
  _events.push_back({time, function, Event::Arg::None, 0, {}});
  return *this;
}

ClipSpec& ClipSpec::Fire(float time, const std::string& function, float value) {
  _events.push_back({time, function, Event::Arg::Float, value, {}});
  return *this;
}

ClipSpec& ClipSpec::Fire(float time, const std::string& function, const std::string& value) {
  _events.push_back({time, function, Event::Arg::String, 0, value});
  return *this;
}

// Only poses, sideways root motion and the name change; events, length, loop flag, kind and
// description are carried over as they are.
ClipSpec ClipSpec::Mirrored(std::string name) const {
  ClipSpec m = *this;
  m._name = std::move(name);
  for (auto& key : m._keys) {
    key._pose = key._pose.Mirrored();
    key._root.x = -key._root.x;
  }
  return m;
}

nlohmann::ordered_json ClipSpec::ToJson() const {
  if (_keys.empty()) throw std::runtime_error(_name + ": no keys");
  std::vector<clipauthor::Key> keys = _keys;
  // A loop of length 1 with keys at 0 and 0.5 gets a copy of its first key at 1. A last key
  // already within 1e-4 of the end is kept as written.
  if (_loop && keys.back()._time < _length - 1e-4f) {
    clipauthor::Key closing = keys.front();
    closing._time = _length;
    closing._root = keys.front()._root;
    keys.push_back(closing);
  }
  // Hips heights: grounded poses stand on the lower foot.
  std::vector<Vec3> hips;
  for (const auto& key : keys) {
    Vec3 h = key._pose._hips;
    // Only y is replaced; x and z stay as written. A grounding of -0.8 with a lift of 0.3 gives
    // -0.5.
    if (key._pose._grounded) h.y = GroundingOffset(key._pose) + key._pose._lift;
    hips.push_back(h);
  }

  // An ordered_json keeps insertion order, so the order of the statements below is the order of
  // fields in the file.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["name"] = _name;
  out["length"] = Time(_length);
  out["loop"] = _loop;
  nlohmann::ordered_json bones = nlohmann::ordered_json::object();
  for (int b = 0; b < kCount; ++b) {
    bool used = false;
    // One key that turns the bone is enough to write all its keys, zeros included; without the
    // zeros the bone would not return to rest at those times.
    for (const auto& key : keys) used = used || glm::length(key._pose._rotation[b]) > 1e-3f;
    if (!used) continue;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& key : keys) {
      nlohmann::ordered_json k = {{"time", Time(key._time)}, {"rotation", Euler(key._pose._rotation[b])}};
      if (key._smooth) k["ease"] = "smooth";
      list.push_back(std::move(k));
    }
    bones[engine::AnimationBones::Name(b)] = std::move(list);
  }
  out["bones"] = std::move(bones);
  bool anyHips = false, anyRoot = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The tolerance absorbs float remainders of the grounding sum, so a clip that stays at rest
    // height gets no hips track.
    anyHips = anyHips || glm::length(hips[i]) > 1e-4f;
    anyRoot = anyRoot || glm::length(keys[i]._root) > 1e-4f;
  }
  // Shared by hips and root; valueOf takes a key's index because the hips heights are in a
  // separate vector parallel to keys.
  auto track = [&](auto valueOf) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      nlohmann::ordered_json k = {{"time", Time(keys[i]._time)}, {"position", Position(valueOf(i))}};
      if (keys[i]._smooth) k["ease"] = "smooth";
      list.push_back(std::move(k));
    }
    return list;
  };
  if (anyHips) out["hips"] = track([&](std::size_t i) { return hips[i]; });
  if (anyRoot) out["root"] = track([&](std::size_t i) { return keys[i]._root; });
  std::vector<Event> events = _events;
  // The stable sort keeps events with equal times in the order they were added by Fire.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a._time < b._time; });
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& e : events) {
    // Unlike keys, events get no tolerance past the clip's length.
    if (e._time < 0 || e._time > _length) throw std::runtime_error(_name + ": event " + e._function + " outside the clip");
    nlohmann::ordered_json j = {{"time", Time(e._time)}, {"function", e._function}};
    if (e._arg == Event::Arg::Float) j["float"] = Round(e._float, 0.001);
    if (e._arg == Event::Arg::String) j["string"] = e._string;
    list.push_back(std::move(j));
  }
  if (!list.empty()) out["events"] = std::move(list);
  return out;
}

}  // namespace clipauthor
