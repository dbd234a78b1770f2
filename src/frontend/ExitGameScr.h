// ExitGameScr: the quit panel. The back key opens and closes it; while it is open game time
// stands still, and its confirm button ends the game.
#pragma once

#include "platform/core/Component.h"

namespace game {

class ExitGameScr : public engine::Component {
public:
  COMPONENT_TYPE(ExitGameScr)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_menu); }

  // Interface actions the panel's buttons name: "ExitGame" and "OpenCloseMenu".
  static constexpr const char* kExitAction = "ExitGame";
  static constexpr const char* kToggleAction = "OpenCloseMenu";

  void OnCreate() override;   // hides the panel, offers the buttons' actions
  void OnUpdate() override;   // the back key toggles the panel
  void OnDisable() override;  // lets go of the panel's pause
  void OnDestroy() override;  // withdraws the actions

  static constexpr const char* kPauseName = "quit panel";  // its pause on the clock

  // Shows the panel and holds a pause on the clock, or hides it and lets go of that pause:
  // the game then runs at whatever it should run at (still paused under the pause menu, slowed
  // by a slow motion still running, else full speed).
  void OpenCloseMenu();
  // Ends the game at once; nothing is saved here (every value was saved when it changed).
  void ExitGame();

  engine::Ref<engine::Object> _menu;  // the quit panel with its buttons
  float currentTimeScale = 1;         // the game-time scale when the panel opened (for the log and tests)
};

}  // namespace game
