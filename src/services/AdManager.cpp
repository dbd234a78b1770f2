/*
 * Links ad requests to the mediation service and brings its reports back to a named operation.
 * ShowRewardedAd stores the target and the operation; a later report from the service reaches
 * CallBack, which waits and then lets CallByName find a component on the target that knows the
 * operation. ShowAd goes straight to CallByName. A single target is remembered, so a second
 * rewarded request replaces the first.
 */
#include "services/AdManager.h"

#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "services/MediationSdk.h"
#include "services/RewardCallbackTarget.h"
#include "services/ServiceSettings.h"

namespace game {

REGISTER_COMPONENT(AdManager);

void AdManager::OnCreate() {
  // 1.
  if (!GetObject().Parent()) GetObject().SetSurvivesSceneLoad(true);
  // A key set beforehand wins over the one from the settings. It has to be settled before Init
  // below.
  if (appKey.empty()) appKey = ServiceSettings::Load(GetRuntime())._mediationAppKey;
  auto* sdk = GetRuntime().Service<MediationSdk>();
  if (!sdk) return;
  // 2.
  sdk->SetClientSideCallbacks(true);
  sdk->ValidateIntegration();
  sdk->SetUserId(kUserId);
  sdk->Init(appKey);
  // 3.
  engine::Ref<AdManager> self(this);
  // The listeners hold a Ref and check it on each report, rather than capturing `this`, so that a
  // report finding no component does nothing.
  _earnedListener = sdk->AddRewardedVideoEarnedListener([self] {
    if (AdManager* bridge = self.Get()) bridge->CallBack();
  });
  _closedListener = sdk->AddInterstitialClosedListener([self] {
    if (AdManager* bridge = self.Get()) bridge->CallBack();
  });
}

void AdManager::OnDestroy() {
  if (auto* sdk = GetRuntime().Service<MediationSdk>()) {
    sdk->RemoveListener(_earnedListener);
    sdk->RemoveListener(_closedListener);
  }
}

void AdManager::OnUpdate() {
  const auto* application = GetRuntime().Service<engine::Application>();
  // Without an Application service the app counts as focused. Only changes are passed on, so a
  // start with focus sends nothing.
  const bool paused = application && !application->HasFocus();
  if (paused == _paused) return;
  _paused = paused;
  if (auto* sdk = GetRuntime().Service<MediationSdk>()) sdk->OnApplicationPause(paused);
}

void AdManager::ShowRewardedAd(engine::Object* go, const std::string& callbackFunction) {
  _callBackObject = go;
  _callBackFunction = callbackFunction;
  auto* sdk = GetRuntime().Service<MediationSdk>();
  if (sdk && sdk->IsRewardedVideoAvailable()) sdk->ShowRewardedVideo();
}

void AdManager::ShowAd(engine::Object* go, const std::string& callbackFunction) {
  if (!callbackFunction.empty()) CallByName(go, callbackFunction);
}

void AdManager::CallBack() {
  if (_callBackFunction.empty() || !_callBackObject) return;
  // The target and operation are read when the delay ends, not when it starts, so a request made
  // within that half second is the one called back.
  Invoke("CallBack", 0.5f, [this] { CallByName(_callBackObject.Get(), _callBackFunction); });
}

void AdManager::CallByName(engine::Object* target, const std::string& operation) {
  if (!target) return;
  // The first component that accepts the operation ends the search; the warning appears only when
  // none does.
  for (RewardCallbackTarget* receiver : target->GetComponents<RewardCallbackTarget>())
    if (receiver->CallOperation(operation)) return;
  engine::Log::Warn("ads: {} has no operation \"{}\" to call back", target->Name(), operation);
}

}  // namespace game
