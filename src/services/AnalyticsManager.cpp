/*
 * Tags an event message by platform and passes it to the bound package: "PowerUp" is sent as
 * "N_i_PowerUp" on iOS and as "N_g_PowerUp" on any other platform.
 */
#include "services/AnalyticsManager.h"

#include "config/Config.h"
#include "services/AnalyticsSdk.h"

namespace game {

std::string AnalyticsManager::Category(const std::string& eventMessage) {
  const char* prefix = Config::platform == Platform::ios ? "N_i_" : "N_g_";
  return prefix + eventMessage;
}

void AnalyticsManager::SendEventInfo(const std::string& eventMessage) {
  if (_sdk) _sdk->SendEventHit(Category(eventMessage), "e", "", 0, false);
}

}  // namespace game
