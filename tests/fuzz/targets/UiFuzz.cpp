// User-interface content (the HUD, panels, loading screen), built under a canvas and run.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

CITRUS_FUZZ_TARGET(Ui) {
  citrus_fuzz::FuzzWorld::Get().PlayTemplate(citrus_fuzz::Text(data, size), true);
  return 0;
}
