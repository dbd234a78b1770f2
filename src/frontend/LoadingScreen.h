// LoadingScreen: loads a scene in the background while a panel with a progress bar covers the
// screen, so a level never comes in behind a frozen picture. The bar shows the load's progress;
// once the scene is built the full bar is drawn for a frame and the scene activates.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class AsyncSceneLoad;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingScreen : public engine::Component {
public:
  COMPONENT_TYPE(LoadingScreen)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  void OnCreate() override;  // the panel starts hidden

  // Shows the panel with `caption` and starts loading `sceneName`. A load already running is
  // left to finish (the second call is ignored). When the load fails the panel is hidden
  // again and `onFailed` runs, so the screen that asked can take the player back.
  void Load(const std::string& sceneName, const std::string& caption, std::function<void()> onFailed = {});
  bool IsLoading() const { return _load != nullptr; }
  // The bar's fill: 0 at the start, 1 once the scene is built.
  float Shown() const;

  engine::Ref<engine::Object> _panel;  // the loading panel (switched on while loading)
  engine::Ref<engine::Image> _bar;     // filled with the progress
  engine::Ref<engine::Text> _caption;  // what is loading ("Level 3 - Hard")

private:
  engine::Routine Follow(std::function<void()> onFailed);

  std::shared_ptr<engine::AsyncSceneLoad> _load;  // the load in progress
};

}  // namespace game
