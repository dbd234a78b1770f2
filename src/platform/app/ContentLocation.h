// ContentLocation: where the game finds its content. An installed game keeps it in the share
// folder beside its bin folder; a game run from its build tree uses the source tree's folder.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ContentSearch {
  std::string explicitDir;                 // --content-dir or CITRUS_CONTENT_DIR; empty: none
  std::filesystem::path executableDir;     // the folder of the running binary; empty: unknown
  std::filesystem::path installedRelative; // the content folder relative to the binary's folder
  std::filesystem::path buildTreeDir;      // the source tree's content folder
};

// The first of: the explicit folder (made absolute), the installed folder when it holds
// content (a "scenes" folder), the build tree's folder. Touches the disk only to look.
std::filesystem::path FindContentRoot(const ContentSearch& search);

// The folder of the running binary, or empty when the system does not say.
std::filesystem::path ExecutableDir();

}  // namespace engine
