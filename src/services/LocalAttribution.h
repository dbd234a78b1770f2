// LocalAttribution: the game's own install attribution. The first connection of an install
// writes "<data dir>/attribution.json" (when the game was first started, and which version);
// later connections find it and write nothing, so the install is recorded once. Events go to
// the analytics file (and so follow the "Play statistics" setting). Nothing leaves the machine;
// the API key is checked for its form (32 upper-case letters and digits) and never logged.
#pragma once

#include "services/AttributionSdk.h"

#include <filesystem>
#include <string>

namespace game {

class AnalyticsSdk;

class LocalAttribution final : public AttributionSdk {
public:
  static constexpr const char* kFileName = "attribution.json";

  // `file`: the install record (empty: none is kept); `events`: where events go (may be null).
  LocalAttribution(std::filesystem::path file, AnalyticsSdk* events);

  bool Connect(const std::string& apiKey) override;
  void SendEvent(const std::string& name, const std::string& value) override;

  bool Connected() const { return _connected; }
  int Connections() const { return _connections; }

private:
  std::filesystem::path _file;   // attribution.json
  AnalyticsSdk* _events;         // the analytics file, for named events
  bool _connected = false;       // a good key was given
  int _connections = 0;          // in this run
  bool _warned = false;          // a bad key or an unwritable record was said once
};

}  // namespace game
