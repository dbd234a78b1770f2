// LocalAds: the game's own ads service. Nothing leaves the machine: an ad "loads" after a
// moment of real time and shows as a sponsor break (SponsorBreak) in the scene on screen; a
// rewarded break that runs to its end earns its reward. Reports are queued and delivered on the
// main loop, in the frame task the service adds to the runtime, never inside the call that
// caused them.
//
// Breaks are served only in a player's own run (a window, no --frames, --record, --replay or
// --benchmark) or with --sponsor-breaks, so counted and headless runs stay repeatable: there
// every load fails at once with a reason. The "Sponsor breaks" setting off makes every load
// fail the same way, so a revive by video is simply not available.
#pragma once

#include "services/AdsSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class LocalAds final : public AdsSdk {
public:
  // Failures on purpose, for trying the flows without breaks.
  enum class Failure {
    None,        // serve as the run and the settings allow
    FailToLoad,  // every load fails
    FailToShow,  // ads load, but showing fails
  };

  LocalAds(engine::Runtime& runtime, float loadSeconds, float breakSeconds);
  ~LocalAds() override;
  LocalAds(const LocalAds&) = delete;
  LocalAds& operator=(const LocalAds&) = delete;

  void SetFailure(Failure failure);
  // Where a break is shown; by default the scene manager's active scene.
  void SetScreenScene(std::function<engine::Scene*()> scene);
  // Why no break can be served now, or empty when one can.
  std::string WhyNoBreaks() const;

  void SetPauseOnBackground(bool) override {}  // the game always stops beneath a break
  void SetRequestConfiguration(ChildDirectedTreatment) override {}
  void Initialise(std::function<void()> onComplete) override;
  int AddAppStateListener(std::function<void(AppState)> listener) override;
  void RemoveAppStateListener(int id) override;
  std::shared_ptr<Ad> Create(AdFormat format, const std::string& unitId) override;
  void RunOnMainLoop(std::function<void()> action) override;

  struct State;  // shared with the ads, which may outlive the service

private:
  void Tick(double realDelta);

  engine::Runtime& _runtime;
  std::shared_ptr<State> _state;
};

}  // namespace game
