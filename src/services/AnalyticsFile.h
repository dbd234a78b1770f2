// AnalyticsFile: the game's local analytics package. Every event hit becomes one JSON line in
// "<data dir>/analytics.jsonl" ({"utc": …, "category": …, "action": …, "label": …, "value": …}),
// appended at once; the attribution service's events go there too ({"utc": …,
// "attribution_event": …, "value": …}). Nothing leaves the machine.
//
// The "Play statistics" setting off writes nothing. A file that cannot be written is reported
// once, as a warning, and the run goes on without it: analytics never stop the game.
#pragma once

#include "services/AnalyticsSdk.h"

#include <filesystem>
#include <string>

namespace engine {
class JsonReport;
class Runtime;
}  // namespace engine

namespace game {

class AnalyticsFile final : public AnalyticsSdk {
public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // `file`: where the lines go; empty writes nothing (no data folder).
  AnalyticsFile(const engine::Runtime& runtime, std::filesystem::path file);

  void SendEventHit(const std::string& category, const std::string& action, const std::string& label, long long value,
                    bool addSceneName) override;
  void SendAttributionEvent(const std::string& name, const std::string& value) override;

  const std::filesystem::path& Path() const { return _file; }

private:
  void Append(engine::JsonReport& line);

  const engine::Runtime& _runtime;
  std::filesystem::path _file;  // analytics.jsonl
  bool _failed = false;         // the file could not be written: said once, no more tries
};

}  // namespace game
