// Templates (fighters, props, weapons, effects, sound players), built into a scene and run.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

CITRUS_FUZZ_TARGET(Template) {
  citrus_fuzz::FuzzWorld::Get().PlayTemplate(citrus_fuzz::Text(data, size), false);
  return 0;
}
