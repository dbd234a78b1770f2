/*
 * Turns clip JSON into keyframe tracks and samples them by time. FromJson passes the parts through
 * a ClipReader, which puts the file and the field path into its errors, and fills the clip with
 * the results. SetRotationKeys also works out one segment per pair of neighbouring keys, which
 * SampleRotation later reads by the index of the first key. Sampling holds the end keys' values
 * outside the track; inside it, a binary search finds the segment and the eased fraction blends
 * its two keys.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/resources/JsonValues.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

float Eased(KeyEase ease, float t) { return ease == KeyEase::Smooth ? t * t * (3 - 2 * t) : t; }

// Index of the key segment holding `time`: keys[i].time <= time < keys[i + 1].time.
template <class Key> std::size_t SegmentOf(const std::vector<Key>& keys, float time) {
  // Finds the first key later than `time`; the one before it starts the segment. With keys at 0,
  // 1, 1, 2 and time 1 that is index 3, so segment 2: the later of two keys at one time wins.
  // Callers must have dealt with times before the first key, where the subtraction would wrap, and
  // from the last key on, where no next key exists.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<std::size_t>(after - keys.begin()) - 1;
}

template <class Key> float SegmentFraction(const Key& a, const Key& b, float time) {
  const float span = b.time - a.time;
  // Two keys at the same time leave no span to divide by; 1 then takes the later key.
  return span > 0 ? Eased(a.ease, Clamp01((time - a.time) / span)) : 1;
}

// Reads one clip file; every error names the file and the field.
class ClipReader {
public:
  explicit ClipReader(std::string where) : _where(std::move(where)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
    throw std::runtime_error(_where + ": field \"" + field + "\": " + message);
  }

  template <class Convert> auto Read(const nlohmann::json& value, const std::string& field, Convert convert) const {
    try {
      // A std::runtime_error from the converter is thrown again through Fail, so its message gains
      // the file and the field.
      return convert(value);
    } catch (const std::runtime_error& e) {
      Fail(field, e.what());
    }
  }

  void CheckKeys(const nlohmann::json& record, const std::string& field, std::initializer_list<const char*> allowed) const {
    if (!record.is_object()) Fail(field, "expected an object, got " + JsonValues::Describe(record));
    // Unknown names are errors, so a misspelled optional field such as "eas" cannot quietly fall
    // back to its default.
    for (auto it = record.begin(); it != record.end(); ++it)
      if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; }) == allowed.end())
        Fail(field + "." + it.key(), "unknown field");
  }

  KeyEase ReadEase(const nlohmann::json& key, const std::string& field) const {
    if (!key.contains("ease")) return KeyEase::Linear;
    const std::string ease = Read(key["ease"], field + ".ease", JsonValues::ToString);
    if (ease == "linear") return KeyEase::Linear;
    if (ease == "smooth") return KeyEase::Smooth;
    Fail(field + ".ease", "expected \"linear\" or \"smooth\", got \"" + ease + "\"");
  }

  float ReadTime(const nlohmann::json& key, const std::string& field, float length, float previous) const {
    if (!key.contains("time")) Fail(field + ".time", "missing");
    const float time = Read(key["time"], field + ".time", JsonValues::ToFloat);
    if (time < 0 || time > length) Fail(field + ".time", "outside the clip (0.." + std::to_string(length) + ")");
    // Equal times pass: two keys at one time make the track jump there.
    if (time < previous) Fail(field + ".time", "keys must be in time order");
    return time;
  }

  std::vector<RotationKey> RotationKeys(const nlohmann::json& list, const std::string& field, float length) const {
    if (!list.is_array() || list.empty()) Fail(field, "expected a list of keys");
    std::vector<RotationKey> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = field + "[" + std::to_string(i) + "]";
      CheckKeys(list[i], at, {"time", "rotation", "ease"});
      RotationKey key;
      // The first key is compared with 0, later ones with the key before them.
      key.time = ReadTime(list[i], at, length, keys.empty() ? 0 : keys.back().time);
      if (!list[i].contains("rotation")) Fail(at + ".rotation", "missing");
      key.rotation = Read(list[i]["rotation"], at + ".rotation", JsonValues::ToQuat);
      key.ease = ReadEase(list[i], at);
      keys.push_back(key);
    }
    return keys;
  }

  std::vector<PositionKey> PositionKeys(const nlohmann::json& list, const std::string& field, float length) const {
    if (!list.is_array() || list.empty()) Fail(field, "expected a list of keys");
    std::vector<PositionKey> keys;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = field + "[" + std::to_string(i) + "]";
      CheckKeys(list[i], at, {"time", "position", "ease"});
      PositionKey key;
      key.time = ReadTime(list[i], at, length, keys.empty() ? 0 : keys.back().time);
      if (!list[i].contains("position")) Fail(at + ".position", "missing");
      key.position = Read(list[i]["position"], at + ".position", JsonValues::ToVec3);
      key.ease = ReadEase(list[i], at);
      keys.push_back(key);
    }
    return keys;
  }

  AnimationEvent Event(const nlohmann::json& record, const std::string& at, float length) const {
    CheckKeys(record, at, {"time", "function", "float", "string"});
    AnimationEvent event;
    // Passing 0 as the previous time lifts the order check: events may be listed in any order,
    // since AddEvent sorts them in.
    event.time = ReadTime(record, at, length, 0);
    if (!record.contains("function")) Fail(at + ".function", "missing");
    event.function = Read(record["function"], at + ".function", JsonValues::ToString);
    if (event.function.empty()) Fail(at + ".function", "empty");
    if (record.contains("float") && record.contains("string")) Fail(at, "an event takes one argument, float or string");
    if (record.contains("float")) {
      event.argument = AnimationEvent::Argument::Float;
      event.floatValue = Read(record["float"], at + ".float", JsonValues::ToFloat);
    } else if (record.contains("string")) {
      event.argument = AnimationEvent::Argument::String;
      event.stringValue = Read(record["string"], at + ".string", JsonValues::ToString);
    }
    return event;
  }

private:
  std::string _where;
};

}  // namespace

// A length of zero or less becomes a millisecond, so that code dividing by the length keeps
// working. FromJson has already refused such lengths; this covers clips built in code.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(length > 0 ? length : 1e-3f), _loop(loop) {}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& where,
                                                       const std::string& defaultName) {
  ClipReader reader(where);
  reader.CheckKeys(json, "(clip)", {"name", "length", "loop", "bones", "hips", "root", "events"});
  const std::string name = json.contains("name") ? reader.Read(json["name"], "name", JsonValues::ToString) : defaultName;
  if (!json.contains("length")) reader.Fail("length", "missing");
  const float length = reader.Read(json["length"], "length", JsonValues::ToFloat);
  // Written as a negation so that NaN is refused as well.
  if (!(length > 0)) reader.Fail("length", "must be above 0");
  const bool loop = json.contains("loop") && reader.Read(json["loop"], "loop", JsonValues::ToBool);
  auto clip = std::make_shared<AnimationClip>(name, length, loop);

  if (json.contains("bones")) {
    const auto& bones = json["bones"];
    if (!bones.is_object()) reader.Fail("bones", "expected an object of bone names");
    for (auto it = bones.begin(); it != bones.end(); ++it) {
      const int bone = AnimationBones::Find(it.key());
      if (bone < 0) reader.Fail("bones." + it.key(), "not an animated bone");
      clip->SetRotationKeys(static_cast<AnimationBone>(bone), reader.RotationKeys(it.value(), "bones." + it.key(), length));
    }
  }
  if (json.contains("hips")) clip->_hips = reader.PositionKeys(json["hips"], "hips", length);
  if (json.contains("root")) clip->_root = reader.PositionKeys(json["root"], "root", length);
  if (json.contains("events")) {
    const auto& events = json["events"];
    if (!events.is_array()) reader.Fail("events", "expected a list of events");
    for (std::size_t i = 0; i < events.size(); ++i)
      clip->AddEvent(reader.Event(events[i], "events[" + std::to_string(i) + "]", length));
  }
  return clip;
}

void AnimationClip::SetRotationKeys(AnimationBone bone, std::vector<RotationKey> keys) {
  // The segments must be worked out before the keys are moved away, and both arrays replaced
  // together, because SampleRotation uses one index for both.
  _segments[static_cast<int>(bone)] = SegmentsOf(keys);
  _rotations[static_cast<int>(bone)] = std::move(keys);
}

// The steps of glm::slerp that depend on the two keys only, in its own words and order.
std::vector<AnimationClip::RotationSegment> AnimationClip::SegmentsOf(const std::vector<RotationKey>& keys) {
  std::vector<RotationSegment> segments;
  // Comparing i + 1 keeps an empty list from wrapping below zero; n keys give n - 1 segments.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    const Quat& x = keys[i].rotation;
    const Quat& y = keys[i + 1].rotation;
    RotationSegment s;
    s.to = y;
    float cosTheta = glm::dot(x, y);
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // negated key is nearer. A cosine of -0.9 becomes 0.9, and the arc shrinks from about 2.69 to
    // 0.45.
    if (cosTheta < 0.0f) {
      s.to = -y;
      cosTheta = -cosTheta;
    }
    // Near a cosine of 1 the sine goes to zero and could not be divided by; such pairs are mixed
    // component by component and never use the angle.
    s.linear = cosTheta > 1.0f - glm::epsilon<float>();
    if (!s.linear) {
      s.angle = std::acos(cosTheta);
      s.sinAngle = std::sin(s.angle);
    }
    segments.push_back(s);
  }
  return segments;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // After the events at the same time: authored order is kept for ties.
  auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  _events.insert(at, std::move(event));
}

Quat AnimationClip::SampleRotation(int bone, float time) const {
  const auto& keys = _rotations[bone];
  if (keys.empty()) return Quat(1, 0, 0, 0);
  // These two returns also keep SegmentOf within its limits. A track with a single key always ends
  // in one of them.
  if (time <= keys.front().time) return keys.front().rotation;
  if (time >= keys.back().time) return keys.back().rotation;
  const std::size_t i = SegmentOf(keys, time);
  // glm::slerp(keys[i].rotation, keys[i + 1].rotation, a), with the keys' share worked out.
  const Quat& x = keys[i].rotation;
  const RotationSegment& s = _segments[bone][i];
  const float a = SegmentFraction(keys[i], keys[i + 1], time);
  if (s.linear)
    return Quat(glm::mix(x.w, s.to.w, a), glm::mix(x.x, s.to.x, a), glm::mix(x.y, s.to.y, a), glm::mix(x.z, s.to.z, a));
  // The two sines weight the keys along the arc. For an angle of 1 and a = 0.5 both weights are
  // 0.479 / 0.841, about 0.57, which keeps the result at unit length.
  return (std::sin((1.0f - a) * s.angle) * x + std::sin(a * s.angle) * s.to) / s.sinAngle;
}

Vec3 AnimationClip::SamplePosition(const std::vector<PositionKey>& keys, float time) {
  if (keys.empty()) return Vec3(0);
  // As with rotations, the end keys are answered first, so SegmentOf only sees times that have a
  // key on either side.
  if (time <= keys.front().time) return keys.front().position;
  if (time >= keys.back().time) return keys.back().position;
  const std::size_t i = SegmentOf(keys, time);
  return glm::mix(keys[i].position, keys[i + 1].position, SegmentFraction(keys[i], keys[i + 1], time));
}

}  // namespace engine
