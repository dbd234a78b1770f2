/*
 * Reads the service settings from content, falling back to the defaults as a whole, and checks two
 * kinds of key by length and character set alone.
 */
#include "services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/JsonFieldReader.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cctype>

namespace game {

ServiceSettings ServiceSettings::Load(const engine::Runtime& runtime) {
  ServiceSettings settings;
  auto* resources = runtime.Service<engine::Resources>();
  if (!resources) return settings;
  try {
    const auto json = resources->Load(kResourcePath);
    engine::JsonFieldReader reader(*json, engine::Resources::FileName(kResourcePath), engine::JsonFieldReader::Pass::Values);
    settings.DescribeFields(reader);
    reader.Finish();
  } catch (const std::exception& error) {
    engine::Log::Error("services: the build's service settings were not read ({}); the defaults apply", error.what());
    // A read that throws midway may have filled some fields already; starting afresh keeps the
    // result from mixing file values with defaults.
    settings = ServiceSettings{};
  }
  return settings;
}

bool ServiceSettings::IsMediationAppKey(const std::string& key) {
  // Both letter cases pass. The character is taken as unsigned because isxdigit is undefined for
  // negative values other than EOF.
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool ServiceSettings::IsAttributionApiKey(const std::string& key) {
  // The ranges are spelled out so that lower-case letters fail, whatever the locale.
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

}  // namespace game
