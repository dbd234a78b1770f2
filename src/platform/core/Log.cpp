#include "platform/core/Log.h"

#include <mutex>
#include <unordered_set>

namespace engine::Log {

void WarnOnce(const std::string& key, const std::string& message) {
  static std::unordered_set<std::string> seen;
  if (seen.insert(key).second) spdlog::warn("{}", message);
}

void SetLevel(const std::string& level) { spdlog::set_level(spdlog::level::from_str(level)); }

}  // namespace engine::Log
