// A source of the virtual controls driven by code: tests and the bot hold keys and axes, by hand
// or on a timeline of frames.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/KeyLatch.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Frames are counted by the virtual controls: the first BeginFrame is frame 0. A timeline entry
// for frame N lasting M frames is held in frames N .. N+M-1, so the game sees the key pressed in
// frame N and released in frame N+M. Hand-set values and timeline entries combine: a key is held
// if either holds it; an axis takes the value with the largest magnitude.
class ScriptedInput {
public:
  // Holds or lets go of a key until told otherwise (seen from the next frame; a hold and
  // release before that frame is still seen as a tap).
  void SetKey(Key key, bool held);
  void SetAxis(Axis axis, float value);
  // By the axis's name; an unknown name is reported in the log and ignored.
  void SetAxis(std::string_view name, float value);

  // Holds `key` in frames `frame` .. `frame` + `frames` - 1.
  void PressAt(Key key, std::int64_t frame, int frames = 1);
  // Holds `key` for `frames` frames from the next frame on.
  void PressFor(Key key, int frames = 1) { PressAt(key, _nextFrame, frames); }
  // Holds `axis` at `value` in frames `frame` .. `frame` + `frames` - 1.
  void HoldAxisAt(Axis axis, float value, std::int64_t frame, int frames);
  void HoldAxisFor(Axis axis, float value, int frames) { HoldAxisAt(axis, value, _nextFrame, frames); }

  // Lets go of everything, hand-set and planned.
  void Clear();

  // Called by the virtual controls in the input phase of frame `frame`.
  void BeginFrame(std::int64_t frame);
  std::int64_t NextFrame() const { return _nextFrame; }

  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  AxisValues Axes() const { return _frameAxes; }

private:
  struct KeyEntry {
    Key _key;
    std::int64_t _first;  // first frame held
    std::int64_t _end;    // first frame released
  };
  struct AxisEntry {
    Axis _axis;
    float _value;
    std::int64_t _first;
    std::int64_t _end;
  };

  void Sync(Key key);

  std::array<bool, KeyCount> _handKeys{};     // set by SetKey
  std::array<bool, KeyCount> _plannedKeys{};  // held by the timeline in the latest frame
  AxisValues _handAxes;                       // set by SetAxis
  AxisValues _frameAxes;                      // this frame's axes
  std::vector<KeyEntry> _keyPlan;             // timeline, entries dropped once over
  std::vector<AxisEntry> _axisPlan;
  std::array<KeyLatch, KeyCount> _keys;
  std::int64_t _nextFrame = 0;  // the frame the next BeginFrame starts
};

}  // namespace engine
