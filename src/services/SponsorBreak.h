// SponsorBreak: the local ads service's full-screen break — a sponsor's card, a countdown, a
// bar and a close button over everything, with the game stopped beneath. An interstitial break
// may be closed at any time; a rewarded one pays only when it has run to its end. It runs on
// real time and ends by itself when the countdown is over; nothing waits for it.
//
// Life: made by LocalAds on a root object of the scene on screen; the object goes when the
// break ends. It survives a scene load (the next level loads beneath it, stopped until the break
// ends); a break switched off or removed before its end ends as closed early (nothing is paid).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class SponsorBreak : public engine::Component {
public:
  COMPONENT_TYPE(SponsorBreak)
  static constexpr const char* kPauseName = "sponsor break";
  static constexpr int kSortOrder = 150;  // over every panel and the fader (the next level loads beneath it)

  // How the break ended: run to its end, or closed before.
  using OnEnd = std::function<void(bool watchedToTheEnd)>;

  // Builds the screen on this object and starts the countdown of `seconds`.
  void Begin(bool rewarded, float seconds, OnEnd onEnd);
  // The close button: ends the break at once (a rewarded one pays nothing before its end).
  void Close();
  bool Rewarded() const { return _rewarded; }
  float SecondsLeft() const { return _secondsLeft; }

  void OnUpdate() override;   // the countdown, on real time
  void OnDisable() override;  // a break taken off the screen ends unpaid

private:
  void Build();
  void Refresh();
  void End(bool watched, bool removeScreen);

  bool _rewarded = false;              // pays when run to its end
  float _seconds = 5;                  // the break's length
  float _secondsLeft = 5;              // until it ends by itself
  OnEnd _onEnd;                        // told once, when the break ends
  bool _ended = false;                 // the break is over (the object is going)
  engine::Ref<engine::Text> _countdown;   // "Back to the fight in 3"
  engine::Ref<engine::Image> _bar;        // fills as the break runs
  engine::Ref<engine::Button> _closeBtn;  // "Close" / "Close (no reward)"
};

}  // namespace game
