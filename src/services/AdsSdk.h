// AdsSdk: what the game's ads bridge (Vidras) asks of an ads service — start-up, and ads for an
// ad unit (banner, interstitial, rewarded video) that load, show and report what happens to
// them. The game ships a local service (LocalAds, the sponsor breaks); tests script their own.
//
// Every report reaches its listener on the main loop, never inside the call that caused it, so
// a caller may finish what it is doing (RewardShow, then setting reward_type) before it hears.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class AdFormat {
  Banner,        // a strip at the bottom of the screen
  Interstitial,  // a full-screen break between moments of play
  Rewarded,      // a full-screen break that pays when watched to the end
};

enum class AdEvent {
  Loaded,        // ready to show
  FailedToLoad,  // message: why
  Opening,       // on screen
  FailedToShow,  // message: why
  Impression,    // counted as seen
  Paid,          // currency and value: what the showing earned
  RewardEarned,  // watched to the end (rewarded videos only)
  Closed,        // gone from the screen
};

struct AdReport {
  AdReport(AdEvent what = AdEvent::Loaded, std::string why = {}) : event(what), message(std::move(why)) {}
  static AdReport PaidEvent(std::string currencyCode, long long amount) {
    AdReport report(AdEvent::Paid);
    report.currency = std::move(currencyCode);
    report.value = amount;
    return report;
  }

  AdEvent event;
  std::string message;   // a failure's reason
  std::string currency;  // of a paid event (ISO 4217)
  long long value = 0;   // of a paid event, in millionths of the currency
};

// What a load asks for: the targeting keywords every request of the game carries.
struct AdRequest {
  std::vector<std::string> keywords;
};

// One ad for one ad unit: created, loaded, shown once, destroyed (or dropped).
class Ad {
public:
  using Listener = std::function<void(const AdReport&)>;
  virtual ~Ad() = default;

  virtual AdFormat Format() const = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // No more reports; an ad on screen is taken off it.
  virtual void Destroy() = 0;

  // Where the reports go; an empty listener hears nothing.
  void SetListener(Listener listener) { _listener = std::move(listener); }
  const Listener& GetListener() const { return _listener; }
  // Hands `report` to the listener; a listener that replaces itself meanwhile is safe.
  void Deliver(const AdReport& report) const {
    if (const Listener listener = _listener) listener(report);
  }

private:
  Listener _listener;
};

// Whether ad requests treat the player as a child (the game says neither).
enum class ChildDirectedTreatment { Unspecified, ChildDirected, NotChildDirected };

enum class AppState { Foreground, Background };
inline const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

class AdsSdk {
public:
  virtual ~AdsSdk() = default;

  // Whether the game stops while an ad is on screen (the local breaks always stop it).
  virtual void SetPauseOnBackground(bool pause) = 0;
  virtual void SetRequestConfiguration(ChildDirectedTreatment treatment) = 0;
  // Starts the service; `onComplete` runs once it is ready (possibly on a later frame).
  virtual void Initialise(std::function<void()> onComplete) = 0;
  // `listener` hears each change between foreground and background; returns an id to remove it.
  virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
  virtual void RemoveAppStateListener(int id) = 0;
  // A new, unloaded ad for `unitId`.
  virtual std::shared_ptr<Ad> Create(AdFormat format, const std::string& unitId) = 0;
  // Runs `action` on the main loop, at the service's next delivery.
  virtual void RunOnMainLoop(std::function<void()> action) = 0;
};

}  // namespace game
