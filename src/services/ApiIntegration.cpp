/*
 * Settles a shared key once on creation, then polls the window's focus each frame and connects
 * again whenever it returns; connecting and sending both look the service up anew and do nothing
 * when none is provided.
 */
#include "services/ApiIntegration.h"

#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "services/AttributionSdk.h"
#include "services/ServiceSettings.h"

namespace game {

REGISTER_COMPONENT(ApiIntegration);

void ApiIntegration::OnCreate() {
  if (!GetObject().Parent()) GetObject().SetSurvivesSceneLoad(true);
  if (apiKey.empty()) apiKey = ServiceSettings::Load(GetRuntime())._attributionApiKey;
  Connect();
}

void ApiIntegration::Connect() {
  if (auto* sdk = GetRuntime().Service<AttributionSdk>()) sdk->Connect(apiKey);
}

void ApiIntegration::OnUpdate() {
  const auto* application = GetRuntime().Service<engine::Application>();
  const bool focused = !application || application->HasFocus();
  // Only the change from unfocused to focused counts: focus read as true, false, false, true
  // connects once, on the fourth frame.
  if (focused && !_focused) Connect();  // resumed; a pause does nothing
  _focused = focused;
}

void ApiIntegration::Call() {
  MethodWithCustomEvent();
  engine::Log::Debug("Call method fired");
}

void ApiIntegration::MethodWithCustomEvent() {
  auto* sdk = GetRuntime().Service<AttributionSdk>();
  if (!sdk) return;
  sdk->SendEvent("name");
  sdk->SendEvent("nameWithValue", "1");
}

}  // namespace game
