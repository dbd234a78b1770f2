// ScriptedAds: an ads service whose every answer the test gives. Ads remember their loads and
// shows; the test reports events on them (on the main loop, as the test runs there) and runs
// the start-up and main-loop work when it chooses.
#pragma once

#include "services/AdsSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace citrus_test {

class ScriptedAd final : public game::Ad {
public:
  explicit ScriptedAd(game::AdFormat format, std::string unit) : unitId(std::move(unit)), _format(format) {}
  game::AdFormat Format() const override { return _format; }
  void Load(const game::AdRequest& request) override {
    ++loads;
    keywords = request.keywords;
  }
  bool IsLoaded() const override { return loaded && !destroyed; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }

  // Reports `event` as the service would; Loaded also makes the ad ready.
  void Report(game::AdEvent event, std::string message = {}) {
    if (event == game::AdEvent::Loaded) loaded = true;
    if (event == game::AdEvent::Closed) loaded = false;
    Deliver(game::AdReport(event, std::move(message)));
  }

  std::string unitId;
  std::vector<std::string> keywords;  // of the last load
  int loads = 0, shows = 0;
  bool loaded = false, destroyed = false;

private:
  game::AdFormat _format;
};

class ScriptedAds final : public game::AdsSdk {
public:
  void SetPauseOnBackground(bool) override {}
  void SetRequestConfiguration(game::ChildDirectedTreatment) override {}
  void Initialise(std::function<void()> onComplete) override { pending.push_back(std::move(onComplete)); }
  int AddAppStateListener(std::function<void(game::AppState)>) override { return 1; }
  void RemoveAppStateListener(int) override {}
  std::shared_ptr<game::Ad> Create(game::AdFormat format, const std::string& unitId) override {
    auto ad = std::make_shared<ScriptedAd>(format, unitId);
    made.push_back(ad);
    return ad;
  }
  void RunOnMainLoop(std::function<void()> action) override { pending.push_back(std::move(action)); }

  // Runs the start-up completions and main-loop work queued so far, and what they queue.
  void RunPending() {
    while (!pending.empty()) {
      auto action = std::move(pending.front());
      pending.erase(pending.begin());
      action();
    }
  }
  // The latest ad of `format`, or null.
  std::shared_ptr<ScriptedAd> Latest(game::AdFormat format) const {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if ((*it)->Format() == format) return *it;
    return nullptr;
  }
  // Starts the service and makes the first interstitial and video ready.
  void StartAndLoad() {
    RunPending();
    for (auto format : {game::AdFormat::Interstitial, game::AdFormat::Rewarded})
      if (auto ad = Latest(format)) ad->Report(game::AdEvent::Loaded);
  }

  std::vector<std::shared_ptr<ScriptedAd>> made;  // every ad, in order of creation
  std::vector<std::function<void()>> pending;
};

}  // namespace citrus_test
