// DataPaths: resolution order explicit > CITRUS_DATA_DIR > XDG > HOME, and directory creation.
#include "platform/prefs/DataPaths.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/stat.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameFolder = "citrus-brawl";

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied at once, because the buffer getenv returns may change when the environment is modified
  // later.
  return std::string(value);
}

// A variable that is set but empty counts as unset, so CITRUS_DATA_DIR="" falls through to the XDG
// and HOME locations.
bool Given(const std::optional<std::string>& value) { return value.has_value() && !value->empty(); }

// `what` only names the setting in the error text. With working directory "/home/u", "../saves"
// becomes "/home/saves"; normalising is purely textual, so symbolic links are not resolved.
fs::path MakeAbsolute(const std::string& dir, const fs::path& workingDir, const char* what) {
  fs::path path(dir);
  if (path.is_relative()) {
    if (!workingDir.is_absolute())
      throw std::runtime_error(std::string(what) + " \"" + dir + "\" is relative and the working directory is unknown");
    path = workingDir / path;
  }
  return path.lexically_normal();
}

// An XDG base directory: used only when set to an absolute path.
std::optional<fs::path> XdgBase(const std::optional<std::string>& value, const char* name) {
  if (!Given(value)) return std::nullopt;
  fs::path path(*value);
  if (path.is_relative()) {
    Log::Warn("{} is not an absolute path (\"{}\"); ignoring it", name, *value);
    return std::nullopt;
  }
  return path.lexically_normal();
}

fs::path HomeBase(const std::optional<std::string>& home, const char* below) {
  // Unlike a bad XDG value, a bad HOME throws, since no fallback comes after it.
  if (!Given(home) || fs::path(*home).is_relative())
    throw std::runtime_error("cannot find the game's data directory: HOME is not an absolute path; use --data-dir or CITRUS_DATA_DIR");
  return (fs::path(*home) / below).lexically_normal();
}

void MakeDirectory(const fs::path& dir, bool forceOwnerOnly) {
  std::error_code error;
  if (!fs::exists(dir, error)) {
    // Missing parents get the default mode under the umask; just the last directory is made with
    // 0700 below.
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), error);
    if (error) throw std::runtime_error(dir.string() + ": cannot create: " + error.message());
    // EEXIST is accepted because another process may create the directory after the exists check.
    // The stat below then decides whether it is usable.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
      throw std::runtime_error(dir.string() + ": cannot create: " + std::strerror(errno));
  }
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) throw std::runtime_error(dir.string() + ": cannot inspect: " + std::strerror(errno));
  if (!S_ISDIR(info.st_mode)) throw std::runtime_error(dir.string() + ": not a directory");
  // Tests the group and other bits: 0755 & 077 is 055, so the mode is tightened, while 0700 gives
  // 0 and is left alone.
  if (forceOwnerOnly && (info.st_mode & 077) != 0) {
    if (::chmod(dir.c_str(), 0700) != 0) throw std::runtime_error(dir.string() + ": cannot make owner-only: " + std::strerror(errno));
    Log::Warn("{}: was readable by others; made owner-only", dir.string());
  }
}

// Failure yields an empty path, which MakeAbsolute rejects only if it has a relative directory to
// resolve.
fs::path CurrentDirectory() {
  std::error_code error;
  fs::path dir = fs::current_path(error);
  return error ? fs::path() : dir;
}

}  // namespace

DataPaths::Environment DataPaths::Environment::FromProcess() {
  // Values are matched to fields by position and share one type, so this order must follow the
  // struct's declaration; a swap would still compile.
  return {Variable("CITRUS_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("HOME"),
          Variable("XDG_STATE_HOME")};
}

DataPaths::DataPaths(const std::string& explicitDir, const Environment& environment, const fs::path& workingDir) {
  if (!explicitDir.empty()) {
    _source = Source::Explicit;
    _dataDir = MakeAbsolute(explicitDir, workingDir, "the data directory");
  } else if (Given(environment.citrusDataDir)) {
    _source = Source::Variable;
    _dataDir = MakeAbsolute(*environment.citrusDataDir, workingDir, "CITRUS_DATA_DIR");
  }
  // Still empty here means that neither override was given.
  if (!_dataDir.empty()) {
    _configDir = _dataDir / "config";
    _stateDir = _dataDir / "state";
    return;
  }
  if (std::optional<fs::path> base = XdgBase(environment.xdgDataHome, "XDG_DATA_HOME")) {
    _source = Source::XdgDataHome;
    _dataDir = *base / kGameFolder;
  } else {
    _source = Source::Home;
    _dataDir = HomeBase(environment.home, ".local/share") / kGameFolder;
  }
  // Each location falls back separately, so HOME is needed only when at least one XDG base is
  // unusable.
  if (std::optional<fs::path> base = XdgBase(environment.xdgConfigHome, "XDG_CONFIG_HOME"))
    _configDir = *base / kGameFolder;
  else
    _configDir = HomeBase(environment.home, ".config") / kGameFolder;
  if (std::optional<fs::path> base = XdgBase(environment.xdgStateHome, "XDG_STATE_HOME"))
    _stateDir = *base / kGameFolder;
  else
    _stateDir = HomeBase(environment.home, ".local/state") / kGameFolder;
}

DataPaths::DataPaths(const std::string& explicitDir) : DataPaths(explicitDir, Environment::FromProcess(), CurrentDirectory()) {}

void DataPaths::CreateDirectories() const {
  // The data directory goes first: when the other two lie inside it, creating them earlier would
  // make it as a mere parent, without the 0700 mode.
  MakeDirectory(_dataDir, false);
  MakeDirectory(_configDir, true);
  MakeDirectory(_stateDir, false);
}

}  // namespace engine
