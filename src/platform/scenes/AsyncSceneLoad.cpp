/*
 * Maps the state of a background load to a progress figure and records why it failed.
 */
#include "platform/scenes/AsyncSceneLoad.h"

#include "platform/scenes/SceneBuild.h"

namespace engine {

AsyncSceneLoad::AsyncSceneLoad(std::string sceneName) : _sceneName(std::move(sceneName)) {}

AsyncSceneLoad::~AsyncSceneLoad() = default;

float AsyncSceneLoad::Progress() const {
  switch (_state) {
    case State::Loading:
      if (!_build || _build->SlicesTotal() == 0) return 0;
      return 0.9f * static_cast<float>(_build->SlicesDone()) / static_cast<float>(_build->SlicesTotal());
    case State::Waiting:
      return 0.9f;
    case State::Done:
      return 1;
    case State::Failed:
      return _lastProgress;
  }
  return 0;
}

void AsyncSceneLoad::Fail(std::string error) {
  // Taken while the state and the build are still in place: once the state is Failed, Progress
  // just returns _lastProgress.
  _lastProgress = Progress();
  _state = State::Failed;
  _error = std::move(error);
  _build.reset();
}

}  // namespace engine
