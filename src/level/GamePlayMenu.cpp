/*
 * Switches the level's panels on and off and funnels each way out of the level through one scene
 * change. Button presses arrive through the action table below, which OnCreate registers and
 * OnDestroy withdraws. Restart, next level and main menu note the pressed button and end in
 * LoadScene, which starts the LoadAsync routine and the fade side by side. _leaving is the shared
 * latch: while it is set, no second scene change, pause or paid revive can start, and a failed
 * load clears it again.
 */
#include "level/GamePlayMenu.h"

#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/PlayerControl.h"
#include "frontend/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "level/LevelCompletedScript.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiActions.h"
#include "presentation/ButtonFlicker.h"
#include "presentation/HUDScript.h"
#include "services/Vidras.h"

#include <algorithm>
#include <filesystem>

namespace game {

REGISTER_COMPONENT(GamePlayMenu);

namespace {

// The buttons' actions, by the name content gives a button's _onClickAction.
struct Action {
  const char* name;
  // A plain function pointer, which works because the lambdas in the table capture nothing; the
  // menu is handed in with each call, so one constant table serves whichever instance registers
  // it.
  void (*run)(GamePlayMenu&, engine::Button&);
};
// The last three entries also pass on the pressed button's object, which LoadScene needs to make
// that button flicker.
const Action kActions[] = {
    {"GamePlayMenu.PauseMenu", [](GamePlayMenu& m, engine::Button&) { m.PauseMenu(); }},
    {"GamePlayMenu.HUDMenu", [](GamePlayMenu& m, engine::Button&) { m.HUDMenu(); }},
    {"GamePlayMenu.ReviveForOrange", [](GamePlayMenu& m, engine::Button&) { m.ReviveForOrange(); }},
    {"GamePlayMenu.WatchVideoToRevive", [](GamePlayMenu& m, engine::Button&) { m.WatchVideoToRevive(); }},
    {"GamePlayMenu.WatchVideoToDoubleOrange", [](GamePlayMenu& m, engine::Button&) { m.WatchVideoToDoubleOrange(); }},
    {"GamePlayMenu.GoToMenu", [](GamePlayMenu& m, engine::Button& b) { m.GoToMenu(&b.GetObject()); }},
    {"GamePlayMenu.RestartLevel", [](GamePlayMenu& m, engine::Button& b) { m.RestartLevel(&b.GetObject()); }},
    {"GamePlayMenu.NextLevel", [](GamePlayMenu& m, engine::Button& b) { m.NextLevel(&b.GetObject()); }},
};

}  // namespace

void GamePlayMenu::OnCreate() {
  RegisterActions(true);
  if (UIFader* fader = _uIfader.Get()) {
    // The fader's object is switched on before the fade begins, since content may have left it
    // off.
    fader->GetObject().SetActive(true);
    fader->Fade(UIFader::FadeIn, 1.0f, 0.3f);
  }
}

// Releases only the pause held under this menu's own name, so a stop held under another name is
// not touched.
void GamePlayMenu::OnDisable() { GetRuntime().GetTime().ReleasePause(kPauseName); }

void GamePlayMenu::OnDestroy() { RegisterActions(false); }

// The registered callbacks keep a raw pointer to this menu, so whatever is registered here has to
// be withdrawn before the menu is gone. Both directions walk the same table, which keeps the two
// sets of names equal.
void GamePlayMenu::RegisterActions(bool on) {
  auto* actions = GetRuntime().Service<engine::UiActions>();
  if (!actions) return;
  for (const Action& action : kActions) {
    if (on)
      actions->Register(action.name, [this, run = action.run](engine::Button& button) { run(*this, button); });
    else
      actions->Unregister(action.name);
  }
}

// An index outside _menus and an empty reference both count as closed, so callers go on to
// OpenMenu, which reports the bad index.
bool GamePlayMenu::MenuIsAlreadyOpen(int ind) const {
  if (ind < 0 || ind >= static_cast<int>(_menus.size())) return false;
  const engine::Object* menu = _menus[static_cast<std::size_t>(ind)].Get();
  return menu && menu->ActiveSelf();
}

void GamePlayMenu::CloseAllMenus() {
  for (auto& menu : _menus)
    if (engine::Object* m = menu.Get()) m->SetActive(false);
}

void GamePlayMenu::OpenMenu(int ind) {
  // With only four entries in _menus, for example, kInPlay (4) ends here with a warning, and the
  // display opens without its controls. An empty reference at a valid index is passed over
  // silently.
  if (ind < 0 || ind >= static_cast<int>(_menus.size())) {
    engine::Log::WarnOnce("GamePlayMenu.OpenMenu", "GamePlayMenu: no panel " + std::to_string(ind));
    return;
  }
  if (engine::Object* menu = _menus[static_cast<std::size_t>(ind)].Get()) menu->SetActive(true);
}

void GamePlayMenu::PlayClick() {
  if (GamePlayManager* level = _gamePlayManager.Get())
    if (MakeNoise* noise = level->_makeNoise.Get()) noise->PlaySFX("Pick");
}

void GamePlayMenu::HUDMenu() {
  // When the display is already open nothing below runs: no click, no reset of the player, no
  // release of the pause.
  if (MenuIsAlreadyOpen(kHud)) return;
  PlayClick();
  CloseAllMenus();
  OpenMenu(kHud);
  // CloseAllMenus has switched this panel off with the rest, so it must be opened again beside the
  // display.
  OpenMenu(kInPlay);
  GamePlayManager* level = _gamePlayManager.Get();
  if (level)
    if (HUDScript* hud = level->_hUDScript.Get()) hud->ClearInfoTexts();
  if (level)
    if (PlayerControl* player = level->_playerControl.Get()) {
      player->CancelInactiveInvoke();
      player->_inactive = true;
      player->_waitForInput = true;
    }
  // Whatever the game should run at now: still stopped under the quit panel, slowed by a slow
  // motion that is still running, else full speed.
  GetRuntime().GetTime().ReleasePause(kPauseName);
}

void GamePlayMenu::PauseMenu() {
  GamePlayManager* level = _gamePlayManager.Get();
  // The _leaving test keeps a late press from stopping the clock while the next scene is loading
  // behind the fade.
  if (MenuIsAlreadyOpen(kPause) || (level && level->_gameOver) || _leaving) return;
  PlayClick();
  CloseAllMenus();
  OpenMenu(kPause);
  GetRuntime().GetTime().HoldPause(kPauseName);
}

// Neither this screen nor the level-completed one plays the click or holds a pause: they have no
// entry in the action table, so no button leads to them through it.
void GamePlayMenu::GameOverMenu() {
  if (MenuIsAlreadyOpen(kGameOver)) return;
  CloseAllMenus();
  OpenMenu(kGameOver);
}

void GamePlayMenu::LevelCompletedMenu() {
  if (MenuIsAlreadyOpen(kLevelCompleted)) return;
  CloseAllMenus();
  OpenMenu(kLevelCompleted);
}

void GamePlayMenu::ReviveForOrange() {
  GamePlayManager* level = _gamePlayManager.Get();
  if (!level || _leaving) return;
  // Half the level's oranges, rounded down: 7 give a price of 3, and with 0 or 1 the revive costs
  // nothing.
  const int price = level->_levelOrangeCount / 2;
  if (level->_totalOranges < price) {
    engine::Log::Warn("revive refused: {} oranges do not cover the price of {}", level->_totalOranges, price);
    return;
  }
  level->_totalOranges = std::max(0, level->_totalOranges - price);
  // A failed save does not stop the revive. The price is already taken from the running total, so
  // the player gets what was paid for along with a notice that the store is behind.
  if (!DataFunctions::SaveData(Config::PP_Orange_Count, level->_totalOranges)) {
    engine::Log::Error("revive for {} oranges: the oranges left ({}) could not be saved", price, level->_totalOranges);
    if (HUDScript* hud = level->_hUDScript.Get()) hud->InfoTextEffect("Oranges not saved!", 1);
  }
  level->RevivePlayer();
}

void GamePlayMenu::WatchVideoToRevive() {
  Vidras* ads = GetScene().FindComponent<Vidras>();
  if (!ads) return;
  ads->RewardShow();
  ads->reward_type = Vidras::kRevive;
}

// Revives without touching the oranges, unlike ReviveForOrange.
void GamePlayMenu::Revive() {
  if (GamePlayManager* level = _gamePlayManager.Get()) level->RevivePlayer();
}

void GamePlayMenu::WatchVideoToDoubleOrange() {
  Vidras* ads = GetScene().FindComponent<Vidras>();
  if (!ads) return;
  ads->RewardShow();
  ads->reward_type = Vidras::kDoubleOrange;
}

void GamePlayMenu::DoubleOrange() {
  if (GamePlayManager* level = _gamePlayManager.Get()) level->DoubleOranges();
}

// The button is stored before LoadScene runs, because LoadScene reads it from _buttonClicked
// rather than taking it as an argument.
void GamePlayMenu::GoToMenu(engine::Object* go) {
  _buttonClicked = go;
  LoadScene(MenuSceneName());
}

void GamePlayMenu::RestartLevel(engine::Object* go) {
  _buttonClicked = go;
  RestartLevelExecute();
}

// Leaves GlobalVariables::_level as it is, in contrast to NextLevelExecute.
void GamePlayMenu::RestartLevelExecute() { LoadScene("Level"); }

void GamePlayMenu::NextLevel(engine::Object* go) {
  _buttonClicked = go;
  // Leaving without the doubling video: one step of the interstitial cycle.
  GamePlayManager* level = _gamePlayManager.Get();
  // An interactable doubling button means the offer was not taken, as
  // LevelCompletedScript::FillValues locks it once there is a video bonus. Any missing link in
  // this chain just skips the ad.
  if (level)
    if (LevelCompletedScript* screen = level->_levelCompletedScript.Get())
      if (engine::Button* doubling = screen->_doubleOrangeBtn.Get(); doubling && doubling->Interactable())
        if (Vidras* ads = GetScene().FindComponent<Vidras>()) ads->ShowAds();
  NextLevelExecute();
}

void GamePlayMenu::NextLevelExecute() {
  // Counted from the level being played and not from the global itself, so a repeated press cannot
  // skip a level: from level 4 it is 5 each time.
  if (GamePlayManager* level = _gamePlayManager.Get()) GlobalVariables::_level = level->_currentLevel + 1;
  LoadScene("Level");
}

// Looks for the scene's file on each call; without a resource service the answer is "Level" as
// well.
std::string GamePlayMenu::MenuSceneName() const {
  const auto* resources = GetRuntime().Service<engine::Resources>();
  if (resources && std::filesystem::exists(resources->FilePath("scenes/Menu"))) return "Menu";
  return "Level";
}

void GamePlayMenu::LoadScene(const std::string& name) {
  if (_leaving) return;  // one way out: a second press while the fade runs changes nothing
  // Set before anything else happens, so that whatever the steps below trigger already sees the
  // level as being left.
  _leaving = true;
  GetRuntime().GetTime().ResetTimeScale();
  PlayClick();
  if (engine::Object* button = _buttonClicked.Get())
    if (ButtonFlicker* flicker = button->GetComponent<ButtonFlicker>()) flicker->StartButtonFlicker();
  // The load starts before the fade and does not wait for it; both then run over the same frames.
  StartRoutine(LoadAsync(name));
  if (UIFader* fader = _uIfader.Get()) {
    fader->GetObject().SetActive(true);
    fader->Fade(UIFader::FadeOut, 0.5f, 0.5f);
  }
}

// The name is taken by value because the routine outlives the call that starts it: a reference to
// the temporary from MenuSceneName would dangle after the first wait.
engine::Routine GamePlayMenu::LoadAsync(std::string sceneName) {
  auto* scenes = GetRuntime().Service<engine::SceneManager>();
  if (!scenes) {
    engine::Log::Error("GamePlayMenu: no scene manager to load \"{}\"", sceneName);
    co_return;
  }
  std::shared_ptr<engine::AsyncSceneLoad> load = scenes->LoadSceneAsync(sceneName);
  while (load && !load->IsDone()) co_await engine::NextFrame{};
  if (!load || load->HasFailed()) {
    // The level goes on: lift the fader again so the player is not left in the dark.
    engine::Log::Error("GamePlayMenu: the scene \"{}\" could not be loaded; staying in the level", sceneName);
    // Makes the exits and the pause usable again, so the player can retry. After a successful load
    // the latch stays set, and further presses remain without effect.
    _leaving = false;
    if (UIFader* fader = _uIfader.Get()) fader->Fade(UIFader::FadeIn, 0.5f, 0);
  }
}

}  // namespace game
