// SplashAnimation: the splash screen's own little state machine. The logo pops in (intro),
// breathes while it waits (hold), and on the trigger "Out" plays the closing part, after which
// the screen stays covered. Two moments of it call the splash: one during the intro starts
// loading the menu, the end of the closing part lets the menu in.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace engine {
class OpacityGroup;
}

namespace game {

class SplashAnimation : public engine::Component {
public:
  COMPONENT_TYPE(SplashAnimation)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  enum class Phase {
    Intro,  // the logo pops in; the load event fires at _loadEventTime
    Hold,   // waiting for "Out"; the logo breathes
    Out,    // the closing part; its end fires the activation event
    Done,   // played out; the screen stays as the closing part left it
  };

  void OnCreate() override;  // finds the splash on this object, poses the first frame
  void OnUpdate() override;  // advances the phase on game time and fires the two events

  // "Out" starts the closing part once the intro has played; other names are reported.
  void SetTrigger(const std::string& name);
  Phase GetPhase() const { return _phase; }

  float _introLength = 1.6f;            // seconds of the intro
  float _loadEventTime = 0.5f;          // seconds into the intro: CallLoadScene
  float _outLength = 0.6f;              // seconds of the closing part; its end: GoToScene
  engine::Ref<engine::Object> _logo;    // scaled by the animation (popping, breathing)
  engine::Ref<engine::OpacityGroup> _content;  // faded out by the closing part

private:
  void Pose();

  Phase _phase = Phase::Intro;
  float _time = 0;           // seconds into the current phase
  bool _outTriggered = false;
  bool _loadFired = false;
};

}  // namespace game
