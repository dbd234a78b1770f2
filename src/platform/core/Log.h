// The debug log. Everything the engine and the game report goes through here.
#pragma once

#include <spdlog/spdlog.h>

#include <string>

namespace engine::Log {

template <class... Args> void Debug(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::debug(f, std::forward<Args>(a)...); }
template <class... Args> void Info(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::info(f, std::forward<Args>(a)...); }
template <class... Args> void Warn(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::warn(f, std::forward<Args>(a)...); }
template <class... Args> void Error(spdlog::format_string_t<Args...> f, Args&&... a) { spdlog::error(f, std::forward<Args>(a)...); }

// Logs a warning only the first time `key` is seen in this process (for misuse that would
// otherwise flood the log every frame, such as an event with no receiver).
void WarnOnce(const std::string& key, const std::string& message);

// "debug", "info", "warn", "error" or "off".
void SetLevel(const std::string& level);

// Sends the log to standard error from now on, keeping the level (for runs whose standard
// output is data, such as --print-save).
void ToStandardError();

}  // namespace engine::Log
