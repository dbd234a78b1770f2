/*
 * Routes the debug log to a console logger and, when one is open, a rotating file. Those two are
 * kept in function-local statics, and UseSinks builds spdlog's default logger from them. Each
 * change of console or file must therefore be followed by UseSinks to take effect.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>
#include <unordered_set>

namespace engine::Log {

void WarnOnce(const std::string& key, const std::string& message) {
  static std::unordered_set<std::string> seen;
  // Only the key decides: a later message with the same key is dropped even if its text differs.
  if (seen.insert(key).second) spdlog::warn("{}", message);
}

void SetLevel(const std::string& level) { spdlog::set_level(spdlog::level::from_str(level)); }

namespace {

// The console logger (stdout, or stderr once asked) and the open log file, if any; the default
// logger writes to both.
std::shared_ptr<spdlog::logger>& ConsoleLogger() {
  static std::shared_ptr<spdlog::logger> console = spdlog::default_logger();
  return console;
}
std::shared_ptr<spdlog::sinks::rotating_file_sink_mt>& FileSink() {
  static std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
  return file;
}

void UseSinks() {
  // Read before the default logger is replaced, since that is where the level is held.
  const auto level = spdlog::get_level();
  std::shared_ptr<spdlog::logger> console = ConsoleLogger();
  console->set_level(level);
  if (!FileSink()) {
    spdlog::set_default_logger(console);
    return;
  }
  // The sinks are shared with the console logger, not copied, so both write to the same console.
  std::vector<spdlog::sink_ptr> sinks(console->sinks().begin(), console->sinks().end());
  sinks.push_back(FileSink());
  auto logger = std::make_shared<spdlog::logger>(console->name(), sinks.begin(), sinks.end());
  logger->set_level(level);
  logger->flush_on(spdlog::level::info);  // a crash loses nothing worth reading
  spdlog::set_default_logger(std::move(logger));
}

}  // namespace

void ToStandardError() {
  ConsoleLogger();  // the first console is known before it is replaced
  // spdlog registers this name and throws on a duplicate, so this may be called only once in a
  // process.
  ConsoleLogger() = spdlog::stderr_color_mt("citrus-stderr");
  UseSinks();
}

bool OpenFile(const std::filesystem::path& dir) {
  // Releases any open file before the new sink renames the existing ones. If opening then fails,
  // no file sink is left and the warning goes to the console.
  CloseFile();
  try {
    FileSink() = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dir / FileName).string(), MaxFileBytes, KeptFiles,
                                                                         /*rotate_on_open=*/true);
  } catch (const spdlog::spdlog_ex& e) {
    spdlog::warn("the log file in {} cannot be opened: {}", dir.string(), e.what());
    return false;
  }
  UseSinks();
  return true;
}

void CloseFile() {
  if (!FileSink()) return;
  FileSink()->flush();
  // Must come before UseSinks, which then falls back to the console alone and drops the old
  // logger's hold on the file.
  FileSink().reset();
  UseSinks();
}

}  // namespace engine::Log
