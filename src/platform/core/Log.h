// The debug log. Everything the engine and the game report goes through here.
#pragma once

#include <spdlog/spdlog.h>

#include <cstddef>
#include <filesystem>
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

// Sends the console log to standard error from now on, keeping the level (for runs whose
// standard output is data, such as --print-save). An open log file stays open.
void ToStandardError();

// The log file's name in the state directory, and how many earlier runs' files are kept
// beside it ("citrus-brawl.1.log" is the last run's, up to ".<KeptFiles>.log").
inline constexpr const char* FileName = "citrus-brawl.log";
inline constexpr int KeptFiles = 4;
inline constexpr std::size_t MaxFileBytes = 2 * 1024 * 1024;  // a run's file starts over beyond this

// From now on everything logged also goes to `dir`/FileName. Each call (each run) first moves
// the existing files one number up, so the last few runs stay readable; a file that grows past
// MaxFileBytes rotates the same way. Returns false, logging why, when the file cannot be opened
// (the console log goes on).
bool OpenFile(const std::filesystem::path& dir);
// Stops writing the file (tests; the app closes it at exit).
void CloseFile();

}  // namespace engine::Log
