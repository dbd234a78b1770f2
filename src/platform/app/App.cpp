#include "platform/app/App.h"

#include "platform/core/Log.h"

namespace engine {

int RunApp(int, char**) {
  Log::Info("citrus-brawl");
  return 0;
}

}  // namespace engine
