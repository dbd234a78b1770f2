// GamePlayMenu: the gameplay scene's panels — the in-level display, pause, game over, level
// completed — and the ways out of the level. It pauses and resumes the game, offers the two
// revives after a game over and the doubling of the oranges, and leaves the level (restart,
// next level, main menu) behind a fade while the next scene loads.
//
// Panels of _menus by index: 0 the in-level display, 1 pause, 2 game over, 3 level completed,
// 4 the in-play controls shown with the display (the pause button). A panel is open while its
// object is switched on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/time/Routine.h"
#include "presentation/UIFader.h"

#include <string>
#include <vector>

namespace game {

class GamePlayManager;

class GamePlayMenu : public engine::Component {
public:
  COMPONENT_TYPE(GamePlayMenu)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_uIfader);
    FIELD(_menus);
  }

  static constexpr int kHud = 0, kPause = 1, kGameOver = 2, kLevelCompleted = 3, kInPlay = 4;
  static constexpr const char* kPauseName = "pause menu";  // its pause on the clock

  void OnCreate() override;   // the fade-in; offers the buttons' actions ("GamePlayMenu.*")
  void OnDisable() override;  // lets go of the pause: it must not stop the next scene
  void OnDestroy() override;  // withdraws the actions

  bool MenuIsAlreadyOpen(int ind) const;
  void CloseAllMenus();
  void OpenMenu(int ind);

  // Back to play: the display and the in-play panel; the player waits, untouchable, for the
  // first input; the pause menu's pause is released.
  void HUDMenu();
  // The pause screen, unless it is open or the level is over; game time stands still.
  void PauseMenu();
  void GameOverMenu();        // the game-over screen
  void LevelCompletedMenu();  // the level-completed screen
  // Pays the revive price from the player's oranges, saves them and revives; refused when the
  // oranges do not cover the price.
  void ReviveForOrange();
  void WatchVideoToRevive();
  void Revive();
  void WatchVideoToDoubleOrange();
  void DoubleOrange();
  void GoToMenu(engine::Object* go);
  void RestartLevel(engine::Object* go);
  void RestartLevelExecute();
  void NextLevel(engine::Object* go);
  void NextLevelExecute();
  // Leaves the level: full speed, the click sound, the pressed button blinks, the scene loads
  // in the background behind a fade-out.
  void LoadScene(const std::string& name);

  // The scene the menu buttons lead to: "Menu" once the game has one, else the level again.
  std::string MenuSceneName() const;
  bool IsLeaving() const { return _leaving; }

  engine::Ref<UIFader> _uIfader;                  // full-screen fader
  std::vector<engine::Ref<engine::Object>> _menus;  // the panels, by index
  engine::Ref<GamePlayManager> _gamePlayManager;  // set by the level set-up
  engine::Ref<engine::Object> _buttonClicked;     // the button that started the scene change

private:
  engine::Routine LoadAsync(std::string sceneName);
  void PlayClick();
  void RegisterActions(bool on);
  bool _leaving = false;  // a scene change has begun
};

}  // namespace game
