/*
 * Loads one mapping file into SDL and reports a missing or unreadable one as 0 added.
 */
#include "platform/input/ControllerMappings.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace engine {

int AddControllerMappings(const std::filesystem::path& file) {
  // With an error code, exists returns false on a failed lookup instead of throwing.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return 0;
  const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
  if (added < 0) {
    Log::Warn("Input: the controller mappings in {} cannot be read: {}", file.string(), SDL_GetError());
    return 0;
  }
  Log::Info("Input: {} controller mappings from {}", added, file.string());
  return added;
}

}  // namespace engine
