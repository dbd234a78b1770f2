/*
 * Turns each event into a JSON line and appends it to a local file. Both send methods fill a line,
 * stamped with the UTC time, and pass it to Append, which alone decides whether it is written. The
 * file is opened for each event and closed again, so no handle is held in between. The first
 * failed write stops all later ones from this object.
 */
#include "services/AnalyticsFile.h"

#include "config/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/resources/JsonReport.h"
#include "platform/scenes/SceneManager.h"
#include "platform/core/Scene.h"

#include <chrono>
#include <ctime>
#include <fstream>

namespace game {

namespace {

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  // A four-digit year gives 20 characters, so 21 of the 32 bytes are used with the terminator.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

AnalyticsFile::AnalyticsFile(const engine::Runtime& runtime, std::filesystem::path file)
    : _runtime(runtime), _file(std::move(file)) {}

void AnalyticsFile::SendEventHit(const std::string& category, const std::string& action, const std::string& label,
                                 long long value, bool addSceneName) {
  engine::JsonReport line;
  line.Set("utc", UtcNow());
  line.Set("category", category);
  line.Set("action", action);
  line.Set("label", label);
  line.Set("value", value);
  if (addSceneName)
    if (const auto* scenes = _runtime.Service<engine::SceneManager>()) line.Set("scene", scenes->Active().Name());
  Append(line);
}

void AnalyticsFile::SendAttributionEvent(const std::string& name, const std::string& value) {
  engine::JsonReport line;
  line.Set("utc", UtcNow());
  line.Set("attribution_event", name);
  if (!value.empty()) line.Set("value", value);
  Append(line);
}

void AnalyticsFile::Append(engine::JsonReport& line) {
  // The setting is read for each event, so switching it takes effect from the next one without a
  // restart.
  if (_failed || _file.empty() || !GameSettings::IsOn(_runtime, Setting::Analytics)) return;
  std::ofstream out(_file, std::ios::binary | std::ios::app);
  if (out) out << line.Line();
  // Flushing before the check matters: buffered text can seem written, and a full disk shows only
  // once it is pushed out.
  if (out) out.flush();
  if (!out) {
    _failed = true;
    engine::Log::Warn("analytics: {} cannot be written; play statistics are not kept in this run", _file.string());
  }
}

}  // namespace game
