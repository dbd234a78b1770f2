// Hand-set and planned keys and axes for tests and the bot.
#include "platform/input/ScriptedInput.h"

#include "platform/core/Log.h"

#include <string>

namespace engine {

// The latch hears of the change at once, not at the next BeginFrame, so a press and release
// between two frames both reach it.
void ScriptedInput::SetKey(Key key, bool held) {
  _handKeys[KeyIndex(key)] = held;
  Sync(key);
}

void ScriptedInput::SetAxis(Axis axis, float value) { _handAxes.Set(axis, value); }

void ScriptedInput::SetAxis(std::string_view name, float value) {
  if (auto axis = AxisFromName(name)) {
    SetAxis(*axis, value);
    return;
  }
  Log::WarnOnce("ScriptedInput.SetAxis." + std::string(name),
                "ScriptedInput: no axis named '" + std::string(name) + "'");
}

void ScriptedInput::PressAt(Key key, std::int64_t frame, int frames) {
  if (frames < 1 || frame < _nextFrame) {
    Log::Warn("ScriptedInput: press of {} at frame {} for {} frames is in the past or empty (next frame {})",
              KeyName(key), frame, frames, _nextFrame);
    return;
  }
  // The end is exclusive: frame 10 for 3 frames is stored as 10 and 13 and holds frames 10, 11 and
  // 12.
  _keyPlan.push_back({key, frame, frame + frames});
}

void ScriptedInput::HoldAxisAt(Axis axis, float value, std::int64_t frame, int frames) {
  if (frames < 1 || frame < _nextFrame) {
    Log::Warn("ScriptedInput: hold of '{}' at frame {} for {} frames is in the past or empty (next frame {})",
              AxisName(axis), frame, frames, _nextFrame);
    return;
  }
  _axisPlan.push_back({axis, value, frame, frame + frames});
}

void ScriptedInput::Clear() {
  _handKeys.fill(false);
  _plannedKeys.fill(false);
  _handAxes = {};
  _keyPlan.clear();
  _axisPlan.clear();
  // The latches are not wiped but told of the release, so the keys go up in a later frame like any
  // others. Axes() keeps its value until the next BeginFrame.
  for (int i = 0; i < KeyCount; ++i) Sync(static_cast<Key>(i));
}

void ScriptedInput::BeginFrame(std::int64_t frame) {
  _plannedKeys.fill(false);
  for (const KeyEntry& entry : _keyPlan) {
    if (entry._first <= frame && frame < entry._end) _plannedKeys[KeyIndex(entry._key)] = true;
  }
  _frameAxes = _handAxes;
  for (const AxisEntry& entry : _axisPlan) {
    if (entry._first <= frame && frame < entry._end) {
      AxisValues one;
      one.Set(entry._axis, entry._value);
      _frameAxes.Combine(one);
    }
  }
  // Clamps and cleans the hand-set values too.
  _frameAxes.Combine(AxisValues{});
  // An entry goes in its last held frame: one ending at 13 is dropped in frame 12. Its key stays
  // held through _plannedKeys until frame 13 refills that array.
  std::erase_if(_keyPlan, [&](const KeyEntry& e) { return e._end <= frame + 1; });
  std::erase_if(_axisPlan, [&](const AxisEntry& e) { return e._end <= frame + 1; });

  for (int i = 0; i < KeyCount; ++i) {
    // Sync must come before Advance, or a key planned for this frame would reach the latch too
    // late to show in it.
    Sync(static_cast<Key>(i));
    _keys[i].Advance();
  }
  _nextFrame = frame + 1;
}

void ScriptedInput::Sync(Key key) {
  int i = KeyIndex(key);
  _keys[i].Set(_handKeys[i] || _plannedKeys[i]);
}

}  // namespace engine
