// GameServices: the local services around the game, made once the app's services exist and
// provided to the runtime: the ads service (sponsor breaks). They live until the app shuts down.
#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace game {

class LocalAds;

class GameServices {
public:
  explicit GameServices(engine::Runtime& runtime);
  ~GameServices();  // withdraws every service from the runtime
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  LocalAds& Ads() { return *_ads; }

private:
  engine::Runtime& _runtime;
  std::unique_ptr<LocalAds> _ads;
};

}  // namespace game
