// The plain preferences file, read as the game reads prefs.json at start-up.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "platform/prefs/PlainPreferences.h"

#include <fstream>

CITRUS_FUZZ_TARGET(Preferences) {
  const auto file = citrus_fuzz::FuzzWorld::Get().ScratchDir() / "fuzz-prefs.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
  engine::PlainPreferences prefs(file);
  prefs.GetInt("Sound");
  prefs.GetFloat("Volume");
  prefs.GetString("Name");
  // A damaged file is moved aside; clear the folder so it does not fill up.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ignored))
    if (entry.path().filename().string().starts_with("fuzz-prefs.json.")) std::filesystem::remove(entry.path(), ignored);
  return 0;
}
