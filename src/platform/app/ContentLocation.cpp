/*
 * Picks the content folder from a ContentSearch that the caller fills in; ExecutableDir can supply
 * its binary folder.
 */
#include "platform/app/ContentLocation.h"

#include <SDL2/SDL.h>

namespace engine {

namespace fs = std::filesystem;

fs::path FindContentRoot(const ContentSearch& search) {
  if (!search.explicitDir.empty()) return fs::absolute(search.explicitDir).lexically_normal();
  if (!search.executableDir.empty() && !search.installedRelative.empty()) {
    const fs::path installed = (search.executableDir / search.installedRelative).lexically_normal();
    std::error_code error;
    // With the error code, a folder that cannot be examined counts as absent instead of throwing.
    if (fs::is_directory(installed / "scenes", error)) return installed;
  }
  return search.buildTreeDir;
}

fs::path ExecutableDir() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path dir(base);
  // SDL's string belongs to the caller; the path has copied it.
  SDL_free(base);
  return dir.lexically_normal();
}

}  // namespace engine
