// ServiceSettings: the build's settings for the services around the game — ad unit ids, the
// interstitial cycle, the ad-request keyword, the mediation and attribution keys, the game's
// store page and the local services' timings. Kept in content (services/ServiceSettings.json),
// never in the code; the keys are checked for their form and never written to the log.
#pragma once

#include "platform/core/Fields.h"

#include <string>

namespace engine {
class Runtime;
}

namespace game {

struct ServiceSettings {
  static constexpr const char* kResourcePath = "services/ServiceSettings";

  std::string banner_adid_android;   // ad unit of the banner
  std::string inter_adid_android;    // ad unit of the interstitial
  std::string reward_adid_android;   // ad unit of the rewarded video
  std::string banner_adid_ios;       // the same for iOS builds (the bridge uses the Android set)
  std::string inter_adid_ios;
  std::string reward_adid_ios;
  int timerset = 3;                  // an interstitial at every timerset-th eligible moment
  std::string _adKeyword = "game";   // the targeting keyword of every ad request
  std::string _mediationAppKey;      // 8 hexadecimal characters
  std::string _attributionApiKey;    // 32 upper-case letters and digits
  std::string _storePageUrl;         // the game's page, opened by the review prompt (http/https)
  float _sponsorBreakSeconds = 5;    // how long a local sponsor break runs
  float _adLoadSeconds = 1;          // how long a local ad takes to load (real seconds)

  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(banner_adid_android);
    FIELD(inter_adid_android);
    FIELD(reward_adid_android);
    FIELD(banner_adid_ios);
    FIELD(inter_adid_ios);
    FIELD(reward_adid_ios);
    FIELD(timerset);
    FIELD(_adKeyword);
    FIELD(_mediationAppKey);
    FIELD(_attributionApiKey);
    FIELD(_storePageUrl);
    FIELD(_sponsorBreakSeconds);
    FIELD(_adLoadSeconds);
  }

  // The settings from content; the defaults above (and a logged error naming the file and the
  // field) when the file is missing or wrong. Without a content service: the defaults.
  static ServiceSettings Load(const engine::Runtime& runtime);

  // The forms the keys must have; a key of another form is not used (the services stay off).
  static bool IsMediationAppKey(const std::string& key);    // 8 hexadecimal characters
  static bool IsAttributionApiKey(const std::string& key);  // 32 upper-case letters and digits
};

}  // namespace game
