// The shipped gamepad mappings load, and a player's own file read after them wins.
#include "platform/input/ControllerMappings.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// An SDL mapping reads "guid,name,controls...", so the name is the text between the first two
// commas. A GUID without a mapping gives an empty string.
std::string NameOfMapping(const char* guid) {
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
  if (!mapping) return {};
  std::string text(mapping);
  // SDL hands over an allocated string that the caller must free, and only after the text has been
  // copied out.
  SDL_free(mapping);
  const auto first = text.find(','), second = text.find(',', first + 1);
  return text.substr(first + 1, second - first - 1);
}

}  // namespace

TEST(ControllerMappings, ShippedPadsLoadAndThePlayersFileWins) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const fs::path shipped = fs::path(CITRUS_CONTENT_DIR) / "controllers" / "gamecontrollerdb.txt";
  EXPECT_EQ(AddControllerMappings(shipped), 4) << "every line of the shipped file is a mapping SDL accepts";
  EXPECT_EQ(NameOfMapping("030000004c050000cc09000000000000"), "PS4 Controller");

  const fs::path mine = fs::path(testing::TempDir()) / "gamecontrollerdb.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(mine) << "# mine\n030000004c050000cc09000000000000,My Pad,a:b1,b:b0,x:b3,y:b2,platform:Linux,\n"
                      << "not a mapping at all\n";
  AddControllerMappings(mine);  // SDL counts only new pads, not replaced ones
  EXPECT_EQ(NameOfMapping("030000004c050000cc09000000000000"), "My Pad");
  // A missing file counts as zero mappings.
  EXPECT_EQ(AddControllerMappings(fs::path(testing::TempDir()) / "absent.txt"), 0);
  fs::remove(mine);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
