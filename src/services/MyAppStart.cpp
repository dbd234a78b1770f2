/*
 * Prepares the mediation service once at start and afterwards tells it about changes of the
 * window's focus, read each frame. Losing the focus counts as a pause; without an application
 * service the app counts as running. If no mediation service is provided, start-up ends at once
 * and later changes are only logged.
 */
#include "services/MyAppStart.h"

#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "services/AdManager.h"
#include "services/MediationSdk.h"
#include "services/ServiceSettings.h"

namespace game {

REGISTER_COMPONENT(MyAppStart);

void MyAppStart::OnStart() {
  auto* sdk = GetRuntime().Service<MediationSdk>();
  if (!sdk) return;
  if (appKey.empty()) appKey = ServiceSettings::Load(GetRuntime())._mediationAppKey;
  engine::Log::Debug("mediation: client-side callbacks on");
  sdk->SetClientSideCallbacks(true);
  engine::Log::Debug("mediation: advertiser id {}", sdk->AdvertiserId());
  engine::Log::Debug("mediation: plug-in version {}", sdk->PluginVersion());
  engine::Log::Debug("mediation: validating the integration");
  sdk->ValidateIntegration();
  engine::Log::Debug("mediation: user id {}", AdManager::kUserId);
  sdk->SetUserId(AdManager::kUserId);
  engine::Log::Debug("mediation: starting with the build's application key");
  // Comes last so the callback setting and user id are in place before the service begins loading
  // its video.
  sdk->Init(appKey);
}

void MyAppStart::OnUpdate() {
  const auto* application = GetRuntime().Service<engine::Application>();
  const bool paused = application && !application->HasFocus();
  if (paused == _paused) return;
  _paused = paused;
  engine::Log::Debug("mediation: the app is {}", paused ? "paused" : "resumed");
  if (auto* sdk = GetRuntime().Service<MediationSdk>()) sdk->OnApplicationPause(paused);
}

}  // namespace game
