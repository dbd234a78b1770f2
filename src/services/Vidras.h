// Vidras: the gameplay scene's bridge to the ads service. It does the advertising the level's
// flows ask for: the rewarded video that revives the fallen player or doubles a completed
// level's oranges, and the interstitial shown at every timerset-th eligible moment (game overs,
// and moves to the next level without the doubling video), counted across levels and restarts
// through the plain preference "xtimer".
//
// Life: created with every load of the gameplay scene; it starts the service, then asks for an
// interstitial and a rewarded video, and asks for a fresh one each time one closes. The service
// is the app's AdsSdk (the local sponsor breaks); without one nothing is shown or paid.
//
// Event table (what each report of the service leads to; log texts as they stand):
//   interstitial  loaded          "Interstitial ad loaded."                    OnAdLoadedEvent
//                 failed to load  "Interstitial ad failed to load with error: " + why   OnAdFailedToLoadEvent
//                 opening         "Interstitial ad opening."                   OnAdOpeningEvent
//                 closed          "Interstitial ad closed."    destroy it, RequestInterstitial(), OnAdClosedEvent
//                 impression      "Interstitial ad recorded an impression."    -
//                 failed to show  "Interstitial ad failed to show."            -
//                 paid            "Interstitial ad received a paid event. (currency: C, value: V"   -
//   rewarded      loaded / failed to load / opening / failed to show           the list of that name
//                 closed          RequestRewardBasedVideo(), then OnAdClosedEvent
//                 reward earned   the reward dispatch, then OnUserEarnedRewardEvent
//   banner        loaded / failed to load / opening / closed                   the list of that name
//                 paid            "Banner ad received a paid event. (currency: C, value: V"
#pragma once

#include "platform/core/Component.h"
#include "services/AdsSdk.h"
#include "services/EventList.h"

#include <memory>
#include <string>

namespace game {

class Vidras : public engine::Component {
public:
  COMPONENT_TYPE(Vidras)
  void DescribeFields(engine::FieldVisitor& visitor) override;
  void OnCreate() override;   // the start-up: the service, its first requests, the cycle's count
  void OnDestroy() override;  // the scene goes: this bridge's ads hear no more

  // What a watched video pays: "revive" or "doubleorange".
  static constexpr const char* kRevive = "revive";
  static constexpr const char* kDoubleOrange = "doubleorange";
  static constexpr const char* kTimerKey = "xtimer";  // plain preference: moments left in the cycle

  void RewardShow();                // shows the current rewarded video, if one was requested
  void ShowAds();                   // one eligible moment of the interstitial cycle
  void RequestInterstitial();       // replaces the interstitial with a freshly loading one
  void RequestRewardBasedVideo();   // replaces the rewarded video with a freshly loading one
  void RequestBanner();             // loads a banner; the game never asks for one
  void ShowBanner() {}              // the game shows no banner
  void HideBanner() {}
  void DestroyBanner() {}
  void PrintStatus(const std::string& message) const;  // to the debug log

  std::string banner_adid_android;   // ad unit ids; empty: the build's (ServiceSettings)
  std::string inter_adid_android;
  std::string reward_adid_android;
  std::string banner_adid_ios;       // kept, never used: the bridge uses the Android set
  std::string inter_adid_ios;
  std::string reward_adid_ios;
  int timerset = -1;                 // the cycle's length (0 or 1: every moment); -1: the build's
  int timer = 0;                     // moments left until the next interstitial ("xtimer")
  std::shared_ptr<Ad> bannerView;        // current banner, if one was requested
  std::shared_ptr<Ad> interstitialAd;    // current interstitial; replaced by each request
  std::shared_ptr<Ad> rewardedAd;        // current rewarded video; replaced by each request
  EventList OnAdLoadedEvent;             // hooks for scene objects, invoked as the table says
  EventList OnAdFailedToLoadEvent;
  EventList OnAdOpeningEvent;
  EventList OnAdFailedToShowEvent;
  EventList OnUserEarnedRewardEvent;
  EventList OnAdClosedEvent;
  std::string reward_type;           // what the next earned reward pays for; set by the caller, never cleared

private:
  AdsSdk* Sdk() const;
  AdRequest Request() const;
  void OnInterstitialReport(const AdReport& report);
  void OnRewardedReport(const AdReport& report);
  void OnBannerReport(const AdReport& report);
  void DispatchReward();  // the level manager's RevivePlayer or DoubleOranges, by reward_type
  std::string PaidText(const char* what, const AdReport& report) const;
  // A listener that reaches this bridge while it lives (a report after the scene went is dropped).
  Ad::Listener Listen(void (Vidras::*handler)(const AdReport&));

  std::string _adKeyword;      // the build's targeting keyword
  int _appStateListener = 0;   // the service's id of our foreground/background listener
};

}  // namespace game
