// GameServices: the local services around the game, made once the app's services exist and
// provided to the runtime: the ads service (sponsor breaks), the review service (its dialog),
// the analytics file, the install attribution and the ad mediation. They live until the app shuts down.
#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace game {

class AnalyticsFile;
class LocalAds;
class LocalAttribution;
class LocalMediation;
class LocalReview;

class GameServices {
public:
  explicit GameServices(engine::Runtime& runtime);
  ~GameServices();  // withdraws every service from the runtime
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

private:
  engine::Runtime& _runtime;
  std::unique_ptr<LocalAds> _ads;
  std::unique_ptr<LocalReview> _review;
  std::unique_ptr<AnalyticsFile> _analytics;
  std::unique_ptr<LocalAttribution> _attribution;
  std::unique_ptr<LocalMediation> _mediation;
};

}  // namespace game
