// AttributionSdk: what the game hands to an install-attribution service — a connection for the
// build's API key, made at start and at each return to the foreground, and named events. The
// game ships a local service (LocalAttribution) that records the install once, on this machine.
#pragma once

#include <string>

namespace game {

class AttributionSdk {
public:
  virtual ~AttributionSdk() = default;
  // Connects for `apiKey`; false when the key is not one (the service stays off).
  virtual bool Connect(const std::string& apiKey) = 0;
  // A named event, with a value or none (empty); ignored until connected.
  virtual void SendEvent(const std::string& name, const std::string& value = {}) = 0;
};

}  // namespace game
