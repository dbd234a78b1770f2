// Level designs (waves, weapon gifts, falling crates, street bounds), played in the real
// street scene as level 1.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

CITRUS_FUZZ_TARGET(Level) {
  citrus_fuzz::FuzzWorld::Get().PlayLevel(citrus_fuzz::Text(data, size));
  return 0;
}
