// DataPaths: where the game keeps its saves and preferences (the data directory), its
// per-install settings such as the save key and the bindings (the config directory) and its
// logs (the state directory).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataPaths {
public:
  // The variables the resolution reads; an unset variable is nullopt.
  struct Environment {
    std::optional<std::string> citrusDataDir;  // CITRUS_DATA_DIR
    std::optional<std::string> xdgDataHome;    // XDG_DATA_HOME
    std::optional<std::string> xdgConfigHome;  // XDG_CONFIG_HOME
    std::optional<std::string> home;           // HOME
    std::optional<std::string> xdgStateHome = std::nullopt;  // XDG_STATE_HOME
    static Environment FromProcess();
  };

  // Where the data directory came from.
  enum class Source {
    Explicit,     // the app's --data-dir
    Variable,     // CITRUS_DATA_DIR
    XdgDataHome,  // $XDG_DATA_HOME/citrus-brawl
    Home,         // ~/.local/share/citrus-brawl
  };

  // Resolves both directories without touching the disk. An explicit directory (empty: none)
  // wins over CITRUS_DATA_DIR, which wins over the XDG locations. When the data directory is
  // given (explicitly or by the variable) the config directory is "<data>/config" and the state
  // directory "<data>/state", so a test or a second install never touches the user's own files.
  // Otherwise the state directory is $XDG_STATE_HOME/citrus-brawl or ~/.local/state/citrus-brawl. Relative explicit paths are made
  // absolute from `workingDir`; relative XDG values are ignored, as the XDG rules say. Throws
  // std::runtime_error when no absolute directory can be found (no HOME, say).
  DataPaths(const std::string& explicitDir, const Environment& environment, const std::filesystem::path& workingDir);
  // Reads the process environment and working directory.
  explicit DataPaths(const std::string& explicitDir = {});

  const std::filesystem::path& DataDir() const { return _dataDir; }
  const std::filesystem::path& ConfigDir() const { return _configDir; }
  const std::filesystem::path& StateDir() const { return _stateDir; }
  Source DataSource() const { return _source; }

  // Creates the three directories (and missing parents). New directories are owner-only (0700);
  // the config directory, which holds the save key, is made owner-only also when it exists.
  // Throws std::runtime_error naming the directory on failure.
  void CreateDirectories() const;

private:
  std::filesystem::path _dataDir;    // saves and preferences
  std::filesystem::path _configDir;  // save key and other per-install settings
  std::filesystem::path _stateDir;   // logs
  Source _source = Source::Home;     // how _dataDir was found
};

}  // namespace engine
