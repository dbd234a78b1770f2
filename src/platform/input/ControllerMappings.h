// Gamepad mappings: how the buttons and axes of a pad SDL does not know by itself become the
// standard layout. The game ships a small database and reads a player's own file after it, so
// the player's lines win; SDL's built-in mappings stay underneath.
#pragma once

#include <filesystem>

namespace engine {

// Adds the mappings in `file` (SDL's text format: "GUID,name,a:b0,...,platform:Linux,", one a
// line, '#' comments). Returns how many pads were new (a
// replaced mapping is not counted); a missing file is 0, quietly; an
// unreadable one is 0 with a warning naming it. Pads opened afterwards use the new mappings.
int AddControllerMappings(const std::filesystem::path& file);

}  // namespace engine
