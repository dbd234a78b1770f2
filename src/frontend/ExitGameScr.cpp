#include "frontend/ExitGameScr.h"

#include "config/GameSettings.h"
#include "frontend/SettingsScreen.h"

#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/UiActions.h"

namespace game {

REGISTER_COMPONENT(ExitGameScr);

void ExitGameScr::OnCreate() {
  if (engine::Object* menu = _menu.Get()) menu->SetActive(false);
  if (auto* actions = GetRuntime().Service<engine::UiActions>()) {
    actions->Register(kExitAction, [this](engine::Button&) { ExitGame(); });
    actions->Register(kToggleAction, [this](engine::Button&) { OpenCloseMenu(); });
  }
}

void ExitGameScr::OnDisable() {
  // The panel leaves with its scene: its pause must not stop the next one.
  GetRuntime().GetTime().ReleasePause(kPauseName);
}

void ExitGameScr::OnDestroy() {
  if (auto* actions = GetRuntime().Service<engine::UiActions>()) {
    actions->Unregister(kExitAction);
    actions->Unregister(kToggleAction);
  }
}

void ExitGameScr::OnUpdate() {
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  const bool back = controls && controls->GetKeyDown(engine::Key::Escape);
  // Away from the window, the fight waits behind the panel until the player comes back to it.
  const auto away = [this] {
    const auto* application = GetRuntime().Service<engine::Application>();
    engine::Object* menu = _menu.Get();
    return application && !application->HasFocus() && menu && !menu->ActiveSelf() &&
           GameSettings::IsOn(GetRuntime(), Setting::PauseOnFocusLoss);
  };
  if (!back && !away()) return;  // the settings search below walks the whole scene
  // The settings screen over the panel takes the back key for itself.
  if (SettingsScreen::AnyHoldsBackKey(GetScene())) return;
  if (back) OpenCloseMenu();
  if (away()) OpenCloseMenu();
}

void ExitGameScr::OpenCloseMenu() {
  engine::Object* menu = _menu.Get();
  if (!menu) return;
  engine::Time& time = GetRuntime().GetTime();
  if (menu->ActiveSelf()) {
    menu->SetActive(false);
    time.ReleasePause(kPauseName);
  } else {
    currentTimeScale = time.TimeScale();
    menu->SetActive(true);
    time.HoldPause(kPauseName);
  }
}

void ExitGameScr::ExitGame() {
  if (auto* application = GetRuntime().Service<engine::Application>()) application->Quit();
}

}  // namespace game
