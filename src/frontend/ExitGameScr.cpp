#include "frontend/ExitGameScr.h"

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
  if (controls && controls->GetKeyDown(engine::Key::Escape)) OpenCloseMenu();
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
