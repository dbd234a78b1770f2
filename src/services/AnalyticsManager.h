// AnalyticsManager: the game's one analytics call. Any part of the game reports a short event
// through SendEventInfo; it becomes one event hit of the analytics package the app binds
// (the local AnalyticsFile), with the category "N_g_" + message on Android builds ("N_i_" on
// iOS), action "e", an empty label and value 0. Events sent: the chosen difficulty's name (menu
// play), the fighter's name (level set-up) and "PowerUp" (powered mode).
#pragma once

#include <string>

namespace game {

class AnalyticsSdk;

class AnalyticsManager {
public:
  // Fire and forget: with nothing bound, nothing happens.
  static void SendEventInfo(const std::string& eventMessage);
  // The category an event message is sent under.
  static std::string Category(const std::string& eventMessage);

  // Points every call at `sdk` (which must outlive the binding); null unbinds.
  static void Bind(AnalyticsSdk* sdk) { _sdk = sdk; }
  static AnalyticsSdk* Bound() { return _sdk; }

private:
  static inline AnalyticsSdk* _sdk = nullptr;  // the app's package; not owned
};

}  // namespace game
