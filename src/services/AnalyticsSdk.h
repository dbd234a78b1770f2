// AnalyticsSdk: what the game's analytics call hands to an analytics package — one event hit.
// The game ships a local package (AnalyticsFile) that keeps the hits in a file of the data
// folder; nothing is sent anywhere.
#pragma once

#include <string>

namespace game {

class AnalyticsSdk {
public:
  virtual ~AnalyticsSdk() = default;
  // One event hit; `addSceneName` asks for the current scene's name to be added to it.
  virtual void SendEventHit(const std::string& category, const std::string& action, const std::string& label,
                            long long value, bool addSceneName) = 0;
  // A named event of the install-attribution service, with a value or none (empty).
  virtual void SendAttributionEvent(const std::string& name, const std::string& value) = 0;
};

}  // namespace game
