// Scene files, built, activated and run for a few frames as the game loads them.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

CITRUS_FUZZ_TARGET(Scene) {
  citrus_fuzz::FuzzWorld::Get().PlayScene(citrus_fuzz::Text(data, size));
  return 0;
}
