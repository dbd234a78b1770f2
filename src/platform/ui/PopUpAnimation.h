// PopUpAnimation: makes a label pop — on Trigger() it scales up quickly and settles back to its
// own size; with a stay time it then shrinks away and its text is emptied, so the label is
// gone until the next pop. Runs on game time unless _useRealTime is set (for menus shown while
// paused).
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {

class PopUpAnimation : public Component {
public:
  COMPONENT_TYPE(PopUpAnimation)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_duration);
    FIELD(_peakScale);
    FIELD(_useRealTime);
    FIELD(_stayTime);
    FIELD(_leaveTime);
  }

  // Starts the pop again from the beginning (a pop in progress restarts).
  void Trigger();
  // From the trigger until the label has settled (and, with a stay time, until it has gone).
  bool IsPlaying() const { return _phase != Phase::Idle; }
  // Scale factor at `progress` 0..1 through the pop: 1 at both ends, _peakScale at 30 %.
  float ScaleAt(float progress) const;

  void SetDuration(float seconds) { _duration = seconds; }
  void SetPeakScale(float scale) { _peakScale = scale; }
  void SetUseRealTime(bool useRealTime) { _useRealTime = useRealTime; }
  // `stay` < 0: the label stays after its pop; otherwise it stays `stay` seconds, then shrinks
  // away over `leave` seconds.
  void SetStay(float stay, float leave) {
    _stayTime = stay;
    _leaveTime = leave;
  }

  void OnUpdate() override;
  void OnDisable() override;

private:
  enum class Phase : unsigned char {
    Idle,     // not playing: the label at its own size (or emptied after leaving)
    Popping,  // growing to the peak and settling, _duration seconds
    Staying,  // settled, _stayTime seconds
    Leaving,  // shrinking to nothing, _leaveTime seconds; then the text is emptied
  };

  void Apply(float factor);
  void Enter(Phase phase);
  // The Text on this object, or empty; the pop leaves other objects as they are.
  std::string ShownText() const;

  float _duration = 0.35f;    // seconds from trigger to settled
  float _peakScale = 1.4f;    // largest size, relative to the label's own
  bool _useRealTime = false;  // ignore the time scale
  float _stayTime = -1;       // seconds settled before leaving; < 0 stays
  float _leaveTime = 0.2f;    // seconds of shrinking away
  Phase _phase = Phase::Idle;
  float _elapsed = 0;  // seconds into the phase
  Vec3 _baseScale{1};  // the object's scale when the pop began
  std::string _text;   // what the label said when the pop began: new text stops the leaving
};

}  // namespace engine
