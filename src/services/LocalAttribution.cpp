/*
 * Checks the key's form, then uses the presence of the record file as the mark that this install
 * is already known. A good key connects even when the record can't be written; the file is then
 * still absent, so the next connection tries again. Events are passed on to the analytics service
 * once a good key has been given.
 */
#include "services/LocalAttribution.h"

#include "config/Config.h"
#include "platform/core/Log.h"
#include "platform/resources/JsonReport.h"
#include "services/AnalyticsSdk.h"
#include "services/ServiceSettings.h"

#include <chrono>
#include <ctime>

namespace game {

LocalAttribution::LocalAttribution(std::filesystem::path file, AnalyticsSdk* events)
    : _file(std::move(file)), _events(events) {}

bool LocalAttribution::Connect(const std::string& apiKey) {
  if (!ServiceSettings::IsAttributionApiKey(apiKey)) {
    if (!_warned) engine::Log::Warn("attribution: the build's API key is not 32 upper-case letters and digits; attribution stays off");
    _warned = true;
    return false;
  }
  _connected = true;
  ++_connections;
  std::error_code ec;
  // The overload with an error code reports a failed lookup through it instead of throwing.
  if (_file.empty() || std::filesystem::exists(_file, ec)) return true;
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char installed[32];
  std::strftime(installed, sizeof installed, "%Y-%m-%dT%H:%M:%SZ", &utc);
  engine::JsonReport record;
  record.Set("installed_utc", std::string(installed));
  record.Set("version", std::string(Config::version));
  std::string error;
  if (!record.WriteFile(_file.string(), error)) {
    if (!_warned) engine::Log::Warn("attribution: the install could not be recorded ({})", error);
    _warned = true;
  } else {
    engine::Log::Info("attribution: this install is recorded in {}", _file.string());
  }
  return true;
}

void LocalAttribution::SendEvent(const std::string& name, const std::string& value) {
  // Events sent before the first good connection are dropped, not kept for later.
  if (_connected && _events) _events->SendAttributionEvent(name, value);
}

}  // namespace game
