// AsyncSceneLoad: the handle of a scene loading in the background (SceneManager::
// LoadSceneAsync). The game reads its progress and holds or allows its activation.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SceneBuild;

class AsyncSceneLoad {
public:
  enum class State {
    Loading,  // a slice of the scene is built each frame
    Waiting,  // built; activates at the next safe point once activation is allowed
    Done,     // the scene is active
    Failed,   // bad content or superseded; the scene that was running goes on
  };

  explicit AsyncSceneLoad(std::string sceneName);
  ~AsyncSceneLoad();

  const std::string& SceneName() const { return _sceneName; }
  // 0..0.9 while building; a load whose activation is held stops at 0.9; 1 once active.
  float Progress() const;
  // Allowed by default. While held, the built scene waits at 0.9 and the old one keeps running.
  void SetAllowActivation(bool allow) { _allowActivation = allow; }
  bool AllowActivation() const { return _allowActivation; }
  // Finished: the scene is active, or the load failed (see HasFailed).
  bool IsDone() const { return _state == State::Done || _state == State::Failed; }
  bool HasFailed() const { return _state == State::Failed; }
  // Why the load failed, naming the file and the field.
  const std::string& Error() const { return _error; }
  State GetState() const { return _state; }

private:
  friend class SceneManager;
  void Fail(std::string error);

  std::string _sceneName;
  State _state = State::Loading;
  bool _allowActivation = true;
  float _lastProgress = 0;  // progress when it stopped, for a failed load
  std::string _error;
  std::unique_ptr<SceneBuild> _build;  // the scene being built; gone once done or failed
};

}  // namespace engine
