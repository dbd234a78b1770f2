/*
 * Runs one scene load at a time behind the loading panel. Load shows the panel, starts the load
 * with activation held back and hands over to the coroutine Follow, which moves the bar frame by
 * frame. Follow ends by letting the scene activate or, on failure, by hiding the panel and calling
 * back. Both share _load, whose presence marks the screen as busy.
 */
#include "frontend/LoadingScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(LoadingScreen);

void LoadingScreen::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_panel);
  FIELD(_bar);
  FIELD(_caption);
}

namespace {
constexpr float kBuilt = 0.9f;  // a held load stops here: built and waiting
}

void LoadingScreen::OnCreate() {
  if (engine::Object* panel = _panel.Get()) panel->SetActive(false);
}

float LoadingScreen::Shown() const {
  const engine::Image* bar = _bar.Get();
  return bar ? bar->FillAmount() : 0;
}

void LoadingScreen::Load(const std::string& sceneName, const std::string& caption, std::function<void()> onFailed) {
  if (_load) return;
  auto* scenes = GetRuntime().Service<engine::SceneManager>();
  if (!scenes) {
    engine::Log::Error("loading screen: no scene manager; \"{}\" cannot be loaded", sceneName);
    if (onFailed) onFailed();
    return;
  }
  if (engine::Object* panel = _panel.Get()) panel->SetActive(true);
  if (engine::Text* text = _caption.Get()) text->SetText(caption);
  if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(0);
  _load = scenes->LoadSceneAsync(sceneName);
  // Set before Follow first looks at the load, so the new scene cannot take over before the full
  // bar is drawn.
  _load->SetAllowActivation(false);
  StartRoutine(Follow(std::move(onFailed)));
}

engine::Routine LoadingScreen::Follow(std::function<void()> onFailed) {
  while (!_load->HasFailed() && _load->Progress() < kBuilt) {
    // The bar is scaled to kBuilt: a progress of 0.45 fills it to 0.5.
    if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(std::clamp(_load->Progress() / kBuilt, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
  if (_load->HasFailed()) {
    engine::Log::Error("loading screen: \"{}\" did not load: {}", _load->SceneName(), _load->Error());
    // Released before the callback runs, so onFailed may call Load again without being ignored.
    _load.reset();
    if (engine::Object* panel = _panel.Get()) panel->SetActive(false);
    if (onFailed) onFailed();
    co_return;
  }
  // One frame with the full bar, then the new scene replaces this one.
  if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(1);
  co_await engine::NextFrame{};
  // _load stays set here, so later Load calls are still ignored while the scenes change over.
  _load->SetAllowActivation(true);
}

}  // namespace game
