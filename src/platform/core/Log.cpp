#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <unordered_set>

namespace engine::Log {

void WarnOnce(const std::string& key, const std::string& message) {
  static std::unordered_set<std::string> seen;
  if (seen.insert(key).second) spdlog::warn("{}", message);
}

void SetLevel(const std::string& level) { spdlog::set_level(spdlog::level::from_str(level)); }

void ToStandardError() {
  const auto level = spdlog::get_level();
  auto logger = spdlog::stderr_color_mt("citrus-stderr");
  logger->set_level(level);
  spdlog::set_default_logger(std::move(logger));
}

}  // namespace engine::Log
