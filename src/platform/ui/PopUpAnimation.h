// PopUpAnimation: makes a label pop — on Trigger() it scales up quickly and settles back to its
// own size. Runs on game time unless _useRealTime is set (for menus shown while paused).
#pragma once

#include "platform/core/Component.h"

namespace engine {

class PopUpAnimation : public Component {
public:
  COMPONENT_TYPE(PopUpAnimation)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_duration);
    FIELD(_peakScale);
    FIELD(_useRealTime);
  }

  // Starts the pop again from the beginning (a pop in progress restarts).
  void Trigger();
  bool IsPlaying() const { return _playing; }
  // Scale factor at `progress` 0..1 through the pop: 1 at both ends, _peakScale at 30 %.
  float ScaleAt(float progress) const;

  void SetDuration(float seconds) { _duration = seconds; }
  void SetPeakScale(float scale) { _peakScale = scale; }
  void SetUseRealTime(bool useRealTime) { _useRealTime = useRealTime; }

  void OnUpdate() override;
  void OnDisable() override;

private:
  void Apply(float factor);

  float _duration = 0.35f;    // seconds from trigger to settled
  float _peakScale = 1.4f;    // largest size, relative to the label's own
  bool _useRealTime = false;  // ignore the time scale
  bool _playing = false;
  float _elapsed = 0;
  Vec3 _baseScale{1};  // the object's scale when the pop began
};

}  // namespace engine
