/*
 * Runs each ad as a small state machine driven by one clock and one queue, both held in State.
 * Load sets a due time, Tick moves the ad on once the clock reaches it, and Show puts a
 * SponsorBreak into the current scene, whose callback leads to Ended. Outcomes go through Post,
 * which only queues them for Tick to deliver. The service owns State and ads hold it weakly, so
 * Load and Show do nothing once the service is gone. The service in turn holds ads weakly, so the
 * caller's pointer keeps an ad alive.
 */
#include "services/LocalAds.h"

#include "config/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "services/SponsorBreak.h"

#include <algorithm>
#include <utility>

namespace game {

namespace {
// Named ahead of State, which lists ads by weak pointer, while LocalAd's own methods need State
// complete.
class LocalAd;
}

struct LocalAds::State {
  engine::Runtime* runtime = nullptr;
  Failure failure = Failure::None;
  float loadSeconds = 1;
  float breakSeconds = 5;
  double clock = 0;                                  // real seconds the service has run
  std::vector<std::function<void()>> queue;          // delivered at the next tick, in order
  std::vector<std::weak_ptr<LocalAd>> ads;           // every ad made, while it lives
  std::vector<std::pair<int, std::function<void(AppState)>>> appStateListeners;
  int nextListenerId = 1;
  bool focused = true;                               // what the listeners heard last
  std::function<engine::Scene*()> screenScene;

  // Asked when a load starts, when it falls due and again on Show, because the setting can change
  // in between. The first reason found wins, and FailToShow is left out so that loads still
  // succeed under it. Without an application service the run itself is no obstacle.
  std::string WhyNoBreaks() const {
    if (failure == Failure::FailToLoad) return "ads are set to fail to load";
    if (!GameSettings::IsOn(*runtime, Setting::SponsorBreaks)) return "sponsor breaks are turned off in the settings";
    const auto* application = runtime->Service<engine::Application>();
    if (application && !application->IsPlayersOwnRun() && !application->ForcesSponsorBreaks())
      return "this run shows no sponsor breaks (only a player's own run does, or --sponsor-breaks)";
    return {};
  }
};

namespace {

class LocalAd final : public Ad, public std::enable_shared_from_this<LocalAd> {
public:
  enum class Stage { Idle, Loading, Loaded, Showing, Done, Destroyed };

  LocalAd(AdFormat format, std::weak_ptr<LocalAds::State> state) : _format(format), _state(std::move(state)) {}

  AdFormat Format() const override { return _format; }
  bool IsLoaded() const override { return _stage == Stage::Loaded; }

  void Load(const AdRequest&) override {
    auto state = _state.lock();
    // A break on screen must keep its stage until Ended. From the other live stages a new Load
    // starts over: an ad already loaded counts as unloaded until the new wait ends.
    if (!state || _stage == Stage::Destroyed || _stage == Stage::Showing) return;
    if (const std::string why = state->WhyNoBreaks(); !why.empty()) {
      _stage = Stage::Idle;
      Post(AdReport(AdEvent::FailedToLoad, why));
      return;
    }
    _stage = Stage::Loading;
    _readyAt = state->clock + state->loadSeconds;
  }

  // The tick: a load whose moment has come is done (or fails, if breaks went off meanwhile).
  void Advance(const LocalAds::State& state) {
    // With a clock of 10.0 and loadSeconds of 1, _readyAt is 11.0: a tick at 10.98 leaves the ad
    // loading, one at 11.01 completes it.
    if (_stage != Stage::Loading || state.clock < _readyAt) return;
    if (const std::string why = state.WhyNoBreaks(); !why.empty()) {
      _stage = Stage::Idle;
      Post(AdReport(AdEvent::FailedToLoad, why));
      return;
    }
    _stage = Stage::Loaded;
    Post(AdReport(AdEvent::Loaded));
  }

  void Show() override {
    auto state = _state.lock();
    if (!state || _stage == Stage::Destroyed) return;
    if (_stage != Stage::Loaded) {
      Post(AdReport(AdEvent::FailedToShow, "the ad has not loaded"));
      return;
    }
    std::string why = state->failure == LocalAds::Failure::FailToShow ? "ads are set to fail to show" : state->WhyNoBreaks();
    // The scene is looked up only when nothing else forbids the break, so an earlier reason is not
    // replaced by the missing screen.
    engine::Scene* scene = why.empty() && state->screenScene ? state->screenScene() : nullptr;
    if (why.empty() && !scene) why = "there is no screen to show the break on";
    if (!why.empty()) {
      Post(AdReport(AdEvent::FailedToShow, why));  // still loaded: a later try may show it
      return;
    }
    _stage = Stage::Showing;
    engine::Object* object = scene->CreateObject("SponsorBreak");
    SponsorBreak* screen = object->AddComponent<SponsorBreak>();
    _screen = screen;
    // The screen belongs to the scene and may outlast the ad, so its callback holds the ad weakly.
    std::weak_ptr<LocalAd> self = weak_from_this();
    const bool rewarded = _format == AdFormat::Rewarded;
    screen->Begin(rewarded, state->breakSeconds, [self, rewarded](bool watched) {
      if (auto ad = self.lock()) ad->Ended(rewarded && watched);
    });
    Post(AdReport(AdEvent::Opening));
    Post(AdReport(AdEvent::Impression));
    Post(AdReport::PaidEvent("XXX", 0));  // a local break earns nothing
  }

  void Destroy() override {
    const bool showing = _stage == Stage::Showing;
    // The stage changes before the screen closes: should closing report back, Ended finds the ad
    // no longer showing and posts neither a reward nor a close.
    _stage = Stage::Destroyed;
    if (SponsorBreak* screen = _screen.Get(); showing && screen) screen->Close();
  }

private:
  void Ended(bool earned) {
    if (_stage != Stage::Showing) return;
    _stage = Stage::Done;
    // The reward is queued ahead of the close because LocalMediation replaces its video on Closed
    // and would no longer hear a reward that came after it.
    if (earned) Post(AdReport(AdEvent::RewardEarned));
    Post(AdReport(AdEvent::Closed));
  }

  void Post(AdReport report) {
    auto state = _state.lock();
    if (!state) return;
    std::weak_ptr<LocalAd> self = weak_from_this();
    state->queue.push_back([self, report = std::move(report)] {
      auto ad = self.lock();
      // Checked again at delivery, since the ad may have been dropped or destroyed after the
      // report was queued.
      if (ad && ad->_stage != Stage::Destroyed) ad->Deliver(report);
    });
  }

  AdFormat _format;
  std::weak_ptr<LocalAds::State> _state;
  Stage _stage = Stage::Idle;
  double _readyAt = 0;                  // when a load is done, on the service's clock
  engine::Ref<SponsorBreak> _screen;    // the break on screen while it shows
};

}  // namespace

LocalAds::LocalAds(engine::Runtime& runtime, float loadSeconds, float breakSeconds)
    : _runtime(runtime), _state(std::make_shared<State>()) {
  _state->runtime = &runtime;
  // Zero is allowed and makes a load due at the next tick; a break lasts at least 0.1 seconds.
  _state->loadSeconds = std::max(0.0f, loadSeconds);
  _state->breakSeconds = std::max(0.1f, breakSeconds);
  _state->screenScene = [&runtime]() -> engine::Scene* {
    auto* scenes = runtime.Service<engine::SceneManager>();
    return scenes ? &scenes->Active() : nullptr;
  };
  runtime.AddFrameTask(this, [this](double realDelta) { Tick(realDelta); });
}

LocalAds::~LocalAds() { _runtime.RemoveFrameTasks(this); }

void LocalAds::SetFailure(Failure failure) { _state->failure = failure; }

void LocalAds::SetScreenScene(std::function<engine::Scene*()> scene) { _state->screenScene = std::move(scene); }

std::string LocalAds::WhyNoBreaks() const { return _state->WhyNoBreaks(); }

void LocalAds::Initialise(std::function<void()> onComplete) {
  if (onComplete) _state->queue.push_back(std::move(onComplete));
}

int LocalAds::AddAppStateListener(std::function<void(AppState)> listener) {
  const int id = _state->nextListenerId++;
  _state->appStateListeners.emplace_back(id, std::move(listener));
  return id;
}

void LocalAds::RemoveAppStateListener(int id) {
  std::erase_if(_state->appStateListeners, [id](const auto& entry) { return entry.first == id; });
}

std::shared_ptr<Ad> LocalAds::Create(AdFormat format, const std::string&) {
  auto ad = std::make_shared<LocalAd>(format, _state);
  // Creation is also where entries of ads that no longer exist are swept out, which keeps the list
  // from growing over a long run.
  std::erase_if(_state->ads, [](const std::weak_ptr<LocalAd>& a) { return a.expired(); });
  _state->ads.push_back(ad);
  return ad;
}

void LocalAds::RunOnMainLoop(std::function<void()> action) {
  if (action) _state->queue.push_back(std::move(action));
}

void LocalAds::Tick(double realDelta) {
  State& state = *_state;
  state.clock += realDelta;
  // Loads advance before the queue is taken, so a load completed in this tick is also reported in
  // it.
  for (const std::weak_ptr<LocalAd>& weak : std::vector(state.ads))
    if (auto ad = weak.lock()) ad->Advance(state);
  if (const auto* application = _runtime.Service<engine::Application>();
      application && application->HasFocus() != state.focused) {
    state.focused = application->HasFocus();
    const AppState now = state.focused ? AppState::Foreground : AppState::Background;
    // The copy keeps the loop valid when a listener adds or removes one; a listener removed during
    // the round is still called in that round.
    for (const auto& [id, listener] : std::vector(state.appStateListeners)) listener(now);
  }
  // What is posted while these run waits for the next tick.
  std::vector<std::function<void()>> due;
  // Actions may post more, and appending to the vector being walked could reallocate it under the
  // loop.
  due.swap(state.queue);
  for (const std::function<void()>& action : due) action();
}

}  // namespace game
