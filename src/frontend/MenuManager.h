// MenuManager: the main menu. It drives every widget of the menu scene — the difficulty and
// level selectors, the fighter carousel with its upgrade panel, the unlock and play buttons,
// the orange counter, the credits panel and the two links — and writes every change to the
// saved progress at once. Play hands the chosen fighter and level to the street through
// GlobalVariables and loads it.
#pragma once

#include "frontend/UpgradeUI.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/OnScreenControls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class OpacityGroup;
}  // namespace engine

namespace game {

class LoadingScreen;
class MakeNoise;
class PlayerControl;
class UIFader;

class MenuManager : public engine::Component {
public:
  COMPONENT_TYPE(MenuManager)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  static constexpr const char* kLevelScene = "Level";

  // Builds the menu from the saved progress: difficulty, its highest opened level, the
  // oranges, one live model per fighter, the last played fighter; then the screen clears.
  void OnCreate() override;
  void OnDestroy() override;  // withdraws the button actions; gives the on-screen controls back

  // Bound to the menu's buttons (the arrows pass -1 and +1).
  void ChangeDifficulty(int i);  // wraps round; saved; the level jumps to that difficulty's highest
  void SelectLevel(int i);       // clamped to 1 .. _lastLevel
  void SelectChar(int i);        // wraps round, the coming-soon entry included
  void UpgradeHealth();
  void UpgradeWeaponTecnique();
  void UpgradePunchPower();
  void UpgradeKickPower();
  void UnlockCharacter();        // buys the fighter on show
  void OpenCloseCreditMenu();
  void PrivacyURL();
  void TermsURL();
  void PlayGame();               // ignored for a locked fighter and the coming-soon entry

  // Adds a signed amount to the oranges, saves, refreshes the counter and sounds. When the
  // count cannot be saved nothing changes (the store keeps the old count) and false is returned.
  bool SetOrangeCount(int count);
  bool NotEnoughOranges(int price) const { return _orangeCount < price; }

  // For the menu's tests and scripted runs.
  bool IsPlaceholder() const { return _characterInd == static_cast<int>(_chs.size()) - 1; }
  bool IsUnlocked() const;  // the fighter on show may be played

  // Authored (scene values).
  engine::Ref<engine::Object> _playersHolder;           // parent of the live fighter models
  std::vector<std::string> _characters;                 // fighter templates in carousel order; the last is "coming soon"
  // Built at creation.
  std::vector<engine::Ref<engine::Object>> _chs;        // one live model per entry of _characters
  std::int32_t _characterInd = 0;                       // the fighter on show
  engine::Ref<PlayerControl> _playerControl;            // the roster record of the fighter on show
  std::int32_t _orangeCount = 0;                        // mirrors the saved count
  engine::Ref<engine::Text> _orangeCountText;
  engine::Ref<engine::Object> _commingSoonText;         // shown for the last entry
  engine::Ref<engine::Object> _playBtn;                 // shown for an unlocked fighter
  engine::Ref<engine::Object> _unlockBtn;               // shown for a locked fighter
  engine::Ref<engine::Text> _unlockPriceText;
  engine::Ref<engine::OpacityGroup> _upgradePanel;      // the whole panel: 1 unlocked, 0.75 locked, 0 coming soon
  engine::Ref<engine::Text> _playerName;
  UpgradeUI _healthUI;
  UpgradeUI _weaponTecniqueUI;
  engine::Ref<engine::Text> _comboCount;                // "<n> Combos"
  UpgradeUI _punchPowerUI;
  UpgradeUI _kickPowerUI;
  engine::Ref<engine::Text> _levelText;                 // "Level <n>"
  engine::Ref<engine::Button> _prewLevelBtn;
  engine::Ref<engine::Button> _nextLevelBtn;
  std::int32_t _level = 1;                              // chosen level, 1-based
  std::int32_t _lastLevel = 1;                          // highest level open at this difficulty
  engine::Ref<engine::Text> _diffucultyText;
  std::vector<engine::Color> _diffucultyColors;         // one per difficulty
  std::int32_t _diffuculty = 0;                         // index into Config::Diffuculties
  engine::Ref<engine::Object> _credits;                 // the credits panel
  engine::Ref<engine::Text> _creditsInfoText;
  engine::Ref<UIFader> _uIfader;                       // full-screen fader
  engine::Ref<MakeNoise> _makeNoise;                    // the menu's sound player
  engine::Ref<LoadingScreen> _loadingScreen;            // covers the screen while the level loads
  std::string _privacyUrl;                              // build setting: the privacy-policy page
  std::string _termsUrl;                                // build setting: the terms page

  // The difficulty's name in its colour (the player's palette); again when the palette changes.
  void ShowDifficulty();

private:
  void UpdateOrangeCountText();
  void SetLevelInfoForDiffuculty();
  void ChangeLevel();
  void SetLevelButtons();
  void ChangeCharacter();
  void FillUpgradeUI();
  void ActiveDeactiveUpgradeButtons(bool AcDe);
  void CheckUpgradeCounts();
  void Upgrade(std::int32_t price, const std::string& key);
  void UpgradePlayer(const std::string& key, int value, int price);
  void GiveBackOranges(int price);  // a purchase whose second write failed is undone
  void loadLevel();
  void PlaySFX(const std::string& name);
  void OpenUrl(const std::string& url);
  void FocusOn(const engine::Ref<engine::Object>& button);  // keeps the keyboard focus on a shown button
  void RegisterActions();

  engine::OnScreenControlsMode _controlsModeBefore = engine::OnScreenControlsMode::Automatic;  // restored on leaving
};

}  // namespace game
