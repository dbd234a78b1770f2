/*
 * Holds one interstitial, one rewarded video and one banner, and turns the service's reports on
 * them into log lines, event lists and rewards. OnCreate settles the ids and the cycle length,
 * then starts the service, whose completion queues the first two requests on the main loop. Each
 * request replaces the ad it holds and attaches a listener made by Listen; a closed interstitial
 * or rewarded video brings a new request. ShowAds spends the stored cycle count, while a video
 * started by RewardShow pays through DispatchReward, which reads reward_type when the reward is
 * earned.
 */
#include "services/Vidras.h"

#include "level/GamePlayManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlainPreferences.h"
#include "services/ServiceSettings.h"

namespace game {

REGISTER_COMPONENT(Vidras);

// The count and the keyword are left out of the fields, since OnCreate sets both itself.
void Vidras::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(banner_adid_android);
  FIELD(inter_adid_android);
  FIELD(reward_adid_android);
  FIELD(banner_adid_ios);
  FIELD(inter_adid_ios);
  FIELD(reward_adid_ios);
  FIELD(timerset);
  FIELD(reward_type);
}

// Looked up on each call and null when the run has no ads service, so callers test the result.
AdsSdk* Vidras::Sdk() const { return GetRuntime().Service<AdsSdk>(); }

AdRequest Vidras::Request() const { return AdRequest{{_adKeyword}}; }

// The message is passed as an argument, not as the format, so braces in a service's error text
// print as they stand.
void Vidras::PrintStatus(const std::string& message) const { engine::Log::Debug("{}", message); }

// --- start-up ---------------------------------------------------------------------------------

void Vidras::OnCreate() {
  // The scene's own ids and cycle win; what it leaves unset comes from the build.
  const ServiceSettings build = ServiceSettings::Load(GetRuntime());
  // Each pair joins a field to the build's value for it. Ids are filled in one by one, so a scene
  // may set its own interstitial id and still take the rest from the build.
  for (auto [field, fallback] : {std::pair{&banner_adid_android, &build.banner_adid_android},
                                 std::pair{&inter_adid_android, &build.inter_adid_android},
                                 std::pair{&reward_adid_android, &build.reward_adid_android},
                                 std::pair{&banner_adid_ios, &build.banner_adid_ios},
                                 std::pair{&inter_adid_ios, &build.inter_adid_ios},
                                 std::pair{&reward_adid_ios, &build.reward_adid_ios}})
    if (field->empty()) *field = *fallback;
  // Only a negative length counts as unset; 0 is a real setting and stays.
  if (timerset < 0) timerset = build.timerset;
  _adKeyword = build._adKeyword;

  if (AdsSdk* sdk = Sdk()) {
    sdk->SetPauseOnBackground(true);
    sdk->SetRequestConfiguration(ChildDirectedTreatment::Unspecified);
    // The service may call back after the scene has gone, so the callbacks hold a reference they
    // can test instead of a bare this.
    engine::Ref<Vidras> self(this);
    sdk->Initialise([self, sdk] {
      if (!self) return;
      self->PrintStatus("Initialization complete.");
      // The bridge is tested again inside the queued step, because it can go between the
      // completion and the main loop's turn.
      sdk->RunOnMainLoop([self] {
        if (Vidras* bridge = self.Get()) {
          bridge->RequestInterstitial();
          bridge->RequestRewardBasedVideo();
        }
      });
    });
    // The id is kept so that OnDestroy can take this listener off the service.
    _appStateListener = sdk->AddAppStateListener([self](AppState state) {
      if (self) self->PrintStatus(std::string("App State is ") + AppStateName(state));
    });
  } else {
    engine::Log::Info("ads: no ads service in this run; no video or interstitial is shown");
  }
  const auto* preferences = GetRuntime().Service<engine::PlainPreferences>();
  // A stored count carries the cycle on from an earlier scene; without one it starts full. This
  // needs timerset in its final form, so it comes after the fallback above.
  timer = preferences && preferences->HasKey(kTimerKey) ? preferences->GetInt(kTimerKey, timerset) : timerset;
}

void Vidras::OnDestroy() {
  // The ads are shared pointers and can outlive the bridge, so each one's listener is taken off
  // here.
  for (const std::shared_ptr<Ad>& ad : {bannerView, interstitialAd, rewardedAd})
    if (ad) ad->SetListener(nullptr);
  // An id of 0 means that no listener was added.
  if (AdsSdk* sdk = Sdk(); sdk && _appStateListener != 0) sdk->RemoveAppStateListener(_appStateListener);
}

// Binds one of the report handlers to this bridge, so the three kinds of ad share the same check
// that the bridge still lives.
Ad::Listener Vidras::Listen(void (Vidras::*handler)(const AdReport&)) {
  engine::Ref<Vidras> self(this);
  return [self, handler](const AdReport& report) {
    if (Vidras* bridge = self.Get()) (bridge->*handler)(report);
  };
}

// --- requests ---------------------------------------------------------------------------------

void Vidras::RequestInterstitial() {
  PrintStatus("Requesting Interstitial ad.");
  AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // The old ad is destroyed before its pointer is overwritten; after a close there is none, as the
  // Closed report has emptied the pointer.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = sdk->Create(AdFormat::Interstitial, inter_adid_android);
  if (!interstitialAd) return;
  // Attached before Load, so that no report of the loading is missed.
  interstitialAd->SetListener(Listen(&Vidras::OnInterstitialReport));
  interstitialAd->Load(Request());
  PrintStatus("Leule");
}

void Vidras::RequestRewardBasedVideo() {
  AdsSdk* sdk = Sdk();
  if (!sdk) return;
  // The previous video is dropped, not destroyed.
  if (rewardedAd) rewardedAd->SetListener(nullptr);
  rewardedAd = sdk->Create(AdFormat::Rewarded, reward_adid_android);
  // A failed creation leaves the pointer null, which RewardShow takes as nothing to show.
  if (!rewardedAd) return;
  rewardedAd->SetListener(Listen(&Vidras::OnRewardedReport));
  rewardedAd->Load(Request());
}

void Vidras::RequestBanner() {
  PrintStatus("Requesting Banner ad.");
  AdsSdk* sdk = Sdk();
  if (!sdk) return;
  if (bannerView) bannerView->Destroy();
  bannerView = sdk->Create(AdFormat::Banner, banner_adid_android);
  if (!bannerView) return;
  bannerView->SetListener(Listen(&Vidras::OnBannerReport));
  bannerView->Load(Request());
}

// --- showing ----------------------------------------------------------------------------------

void Vidras::ShowAds() {
  // Covers both no ad and one still loading; the count stays as it was, so the next moment tries
  // again from the same place.
  if (!interstitialAd || !interstitialAd->IsLoaded()) {
    PrintStatus("Interstitial ad is not ready yet.");
    return;  // the moment does not count
  }
  // With a length of 3 and a full count, two calls bring it to 2 and 1; the third reaches 0, shows
  // the ad and refills it to 3. A length of 0 or 1 shows one at each counted moment.
  timer -= 1;
  if (timer <= 0) {
    interstitialAd->Show();
    PrintStatus("Showroi");
    timer = timerset;
  }
  if (auto* preferences = GetRuntime().Service<engine::PlainPreferences>()) {
    // Written at each counted moment, shown or not, so that OnCreate in the next scene picks up
    // the same count.
    preferences->SetInt(kTimerKey, timer);
    preferences->Save();
  }
}

void Vidras::RewardShow() {
  // Showing pays nothing by itself; the reward follows from a later RewardEarned report.
  if (rewardedAd) rewardedAd->Show();
}

// --- reports ----------------------------------------------------------------------------------

std::string Vidras::PaidText(const char* what, const AdReport& report) const {
  return std::string(what) + " (currency: " + report.currency + ", value: " + std::to_string(report.value);
}

void Vidras::OnInterstitialReport(const AdReport& report) {
  switch (report.event) {
    case AdEvent::Loaded:
      PrintStatus("Interstitial ad loaded.");
      OnAdLoadedEvent.Invoke();
      break;
    case AdEvent::FailedToLoad:
      PrintStatus("Interstitial ad failed to load with error: " + report.message);
      OnAdFailedToLoadEvent.Invoke();
      break;
    case AdEvent::Opening:
      PrintStatus("Interstitial ad opening.");
      OnAdOpeningEvent.Invoke();
      break;
    case AdEvent::Closed:
      PrintStatus("Interstitial ad closed.");
      // The closed ad is destroyed and dropped first, so the request below does not destroy it a
      // second time. The event list comes last, when the replacement has been asked for.
      if (interstitialAd) interstitialAd->Destroy();
      interstitialAd.reset();
      RequestInterstitial();
      OnAdClosedEvent.Invoke();
      break;
    case AdEvent::Impression: PrintStatus("Interstitial ad recorded an impression."); break;
    case AdEvent::FailedToShow: PrintStatus("Interstitial ad failed to show."); break;
    case AdEvent::Paid: PrintStatus(PaidText("Interstitial ad received a paid event.", report)); break;
    // Does nothing here, as rewards are paid only for reports of the rewarded video.
    case AdEvent::RewardEarned: break;
  }
}

void Vidras::OnRewardedReport(const AdReport& report) {
  switch (report.event) {
    case AdEvent::Loaded: OnAdLoadedEvent.Invoke(); break;
    case AdEvent::FailedToLoad: OnAdFailedToLoadEvent.Invoke(); break;
    case AdEvent::Opening: OnAdOpeningEvent.Invoke(); break;
    case AdEvent::FailedToShow: OnAdFailedToShowEvent.Invoke(); break;
    case AdEvent::Closed:
      // This also takes the listener off the closed video, so the bridge hears no more from it,
      // and the hooks run after the next one has been asked for.
      RequestRewardBasedVideo();
      OnAdClosedEvent.Invoke();
      break;
    case AdEvent::RewardEarned:
      // Paid before the hooks run, so they find the level with the reward already applied.
      DispatchReward();
      OnUserEarnedRewardEvent.Invoke();
      break;
    case AdEvent::Impression:
    case AdEvent::Paid: break;
  }
}

void Vidras::OnBannerReport(const AdReport& report) {
  switch (report.event) {
    case AdEvent::Loaded: OnAdLoadedEvent.Invoke(); break;
    case AdEvent::FailedToLoad: OnAdFailedToLoadEvent.Invoke(); break;
    case AdEvent::Opening: OnAdOpeningEvent.Invoke(); break;
    case AdEvent::Closed: OnAdClosedEvent.Invoke(); break;
    case AdEvent::Paid: PrintStatus(PaidText("Banner ad received a paid event.", report)); break;
    // Impressions, failures to show and earned rewards have no effect for a banner.
    default: break;
  }
}

void Vidras::DispatchReward() {
  // The kind is read now, not when the video was started, so a change made in between decides what
  // is paid. For either known kind, a scene without a GamePlayManager gets nothing and no warning
  // is logged.
  if (reward_type == kRevive) {
    if (GamePlayManager* level = GetScene().FindComponent<GamePlayManager>()) level->RevivePlayer();
  } else if (reward_type == kDoubleOrange) {
    if (GamePlayManager* level = GetScene().FindComponent<GamePlayManager>()) level->DoubleOranges();
  } else {
    engine::Log::Warn("ads: an earned reward of the unknown kind \"{}\" pays nothing", reward_type);
  }
}

}  // namespace game
