/*
 * Runs the menu scene from the saved progress: OnCreate loads the stored values into members, puts
 * the fighter models in place and registers button actions that lead back into the methods here.
 * Selections go through ChangeDifficulty, SelectLevel and SelectChar, each ending in a helper that
 * redraws the widgets it affects. Purchases take the oranges first and write the bought item
 * second, and a failed second write is rolled back. PlayGame fills GlobalVariables, starts the
 * fade and schedules loadLevel. _diffuculty, _level, _characterInd and _playerControl carry the
 * current choice between these paths, so the helpers rely on them being set beforehand.
 */
#include "frontend/MenuManager.h"

#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "frontend/GlobalVariables.h"
#include "services/AnalyticsManager.h"
#include "frontend/LoadingScreen.h"
#include "platform/app/Application.h"
#include "presentation/Palette.h"
#include "presentation/UIFader.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace game {

REGISTER_COMPONENT(MenuManager);

namespace {

// Signed on purpose: ChangeDifficulty steps to -1 before it wraps, and an unsigned count would
// spoil that comparison.
constexpr int kDiffucultyCount = static_cast<int>(Config::Diffuculties.size());
constexpr std::size_t kDisplayPieces = 5;  // children of a model's first child that the carousel switches

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}

// Like Show below, does nothing for an unset reference, so a scene may leave a widget out.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get()) o->SetActive(shown);
}

// value drives the bar and shownValue the text, because the two may use different scales. A
// maximum of 0 gives an empty bar instead of a division by zero.
void FillRow(const UpgradeUI& row, float value, float shownValue, std::int32_t price, float maximum) {
  SetText(row.Value, OneDecimal(shownValue));
  SetText(row.Price, std::to_string(price));
  if (engine::Image* bar = row.Bar.Get()) bar->SetFillAmount(maximum > 0 ? value / maximum : 0);
}

// The menu's button actions: name, then what it does.
using Action = std::pair<const char*, void (MenuManager::*)()>;

}  // namespace

void MenuManager::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_playersHolder);
  FIELD(_characters);
  FIELD(_orangeCountText);
  FIELD(_commingSoonText);
  FIELD(_playBtn);
  FIELD(_unlockBtn);
  FIELD(_unlockPriceText);
  FIELD(_upgradePanel);
  FIELD(_playerName);
  FIELD(_healthUI);
  FIELD(_weaponTecniqueUI);
  FIELD(_comboCount);
  FIELD(_punchPowerUI);
  FIELD(_kickPowerUI);
  FIELD(_levelText);
  FIELD(_prewLevelBtn);
  FIELD(_nextLevelBtn);
  FIELD(_diffucultyText);
  FIELD(_diffucultyColors);
  FIELD(_credits);
  FIELD(_creditsInfoText);
  FIELD(_uIfader);
  FIELD(_loadingScreen);
  FIELD(_privacyUrl);
  FIELD(_termsUrl);
}

// The steps depend on each other: the level lookup uses the difficulty to form its key, and
// ChangeCharacter needs the models and _characterInd in place.
void MenuManager::OnCreate() {
  // The first frame of the menu is the first the player can act in (frame statistics).
  if (auto* application = GetRuntime().Service<engine::Application>()) application->MarkPlayable();
  // 1. The sound player: the menu's own, else the scene's.
  _makeNoise = GetObject().GetComponent<MakeNoise>();
  if (!_makeNoise) _makeNoise = GetScene().FindComponent<MakeNoise>();
  // 2-3. The difficulty (a stored value out of range is taken back into it) and its levels.
  _diffuculty = std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, kDiffucultyCount - 1);
  ShowDifficulty();
  SetLevelInfoForDiffuculty();
  // 4. The oranges.
  _orangeCount = DataFunctions::GetIntData(Config::PP_Orange_Count);
  UpdateOrangeCountText();
  // 5. One live model per fighter, at the holder's origin. They are for show: no physics.
  auto* resources = GetRuntime().Service<engine::Resources>();
  // Sized up front so that an index means the same entry in _chs and _characters. A template that
  // cannot be instantiated leaves an empty slot rather than shifting the later fighters.
  _chs.assign(_characters.size(), {});
  for (std::size_t i = 0; i < _characters.size() && resources; ++i) {
    engine::Object* model = resources->TryInstantiate(GetScene(), _characters[i]);
    if (!model) continue;
    model->SetParent(_playersHolder.Get(), false);
    model->SetLocalPosition(engine::Vec3(0));
    model->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    if (auto* body = model->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    _chs[i] = model;
  }
  // 6. The last played fighter; an id no fighter carries (or the coming-soon entry's) leaves the first.
  _characterInd = 0;
  // Presence is asked for separately because 0 is a valid fighter id and could not be told from a
  // missing value.
  if (DataFunctions::HasData(Config::PP_SelectedCharacter_ID)) {
    const int stored = DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID);
    // The last entry is skipped, as it is the coming-soon one. Writing i + 1 < size() also copes
    // with an empty list, where size() - 1 would wrap to a huge number.
    for (std::size_t i = 0; i + 1 < _chs.size(); ++i) {
      const PlayerControl* record = _chs[i] ? _chs[i]->GetComponent<PlayerControl>() : nullptr;
      if (record && record->_id == stored) {
        _characterInd = static_cast<int>(i);
        break;
      }
    }
  }
  // 7. The menu is played with its buttons: the street's on-screen stick and buttons stay away.
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) {
    // Read before the controls are hidden, since OnDestroy puts this mode back for the next scene.
    _controlsModeBefore = controls->OnScreen().Mode();
    controls->SetOnScreenControlsMode(engine::OnScreenControlsMode::Hidden);
  }
  RegisterActions();
  ChangeCharacter();
  // 8. The credits.
  Show(_credits, false);
  SetText(_creditsInfoText, "Settings\n" + std::string(Config::version));
  // 9. The screen clears.
  if (UIFader* fader = _uIfader.Get()) {
    fader->GetObject().SetActive(true);
    fader->Fade(UIFader::FadeIn, 1.0f, 0.3f);
  }
}

// Offers each menu operation under the name its button carries. A name added here must also go
// into the list in OnDestroy, because the registered functions hold this menu's pointer and must
// not outlive it.
void MenuManager::RegisterActions() {
  auto* actions = GetRuntime().Service<engine::UiActions>();
  if (!actions) return;
  // Adapts a function without parameters to the action signature, dropping the button that was
  // pressed.
  const auto bind = [this, actions](const char* name, std::function<void()> run) {
    actions->Register(name, [run = std::move(run)](engine::Button&) { run(); });
  };
  bind("Menu.PrevDifficulty", [this] { ChangeDifficulty(-1); });
  bind("Menu.NextDifficulty", [this] { ChangeDifficulty(+1); });
  bind("Menu.PrevLevel", [this] { SelectLevel(-1); });
  bind("Menu.NextLevel", [this] { SelectLevel(+1); });
  bind("Menu.PrevFighter", [this] { SelectChar(-1); });
  bind("Menu.NextFighter", [this] { SelectChar(+1); });
  const Action plain[] = {
      {"Menu.UpgradeHealth", &MenuManager::UpgradeHealth},
      {"Menu.UpgradeWeaponTecnique", &MenuManager::UpgradeWeaponTecnique},
      {"Menu.UpgradePunchPower", &MenuManager::UpgradePunchPower},
      {"Menu.UpgradeKickPower", &MenuManager::UpgradeKickPower},
      {"Menu.Unlock", &MenuManager::UnlockCharacter},
      {"Menu.Credits", &MenuManager::OpenCloseCreditMenu},
      {"Menu.Privacy", &MenuManager::PrivacyURL},
      {"Menu.Terms", &MenuManager::TermsURL},
      {"Menu.Play", &MenuManager::PlayGame},
  };
  // The init-capture makes a plain copy of the member pointer: a structured binding cannot be
  // captured directly before C++20, and the copy does not depend on the local table.
  for (const auto& [name, operation] : plain) bind(name, [this, operation = operation] { (this->*operation)(); });
}

void MenuManager::OnDestroy() {
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>())
    controls->SetOnScreenControlsMode(_controlsModeBefore);
  auto* actions = GetRuntime().Service<engine::UiActions>();
  if (!actions) return;
  // Must match the names bound in RegisterActions one for one.
  for (const char* name : {"Menu.PrevDifficulty", "Menu.NextDifficulty", "Menu.PrevLevel", "Menu.NextLevel",
                           "Menu.PrevFighter", "Menu.NextFighter", "Menu.UpgradeHealth", "Menu.UpgradeWeaponTecnique",
                           "Menu.UpgradePunchPower", "Menu.UpgradeKickPower", "Menu.Unlock", "Menu.Credits",
                           "Menu.Privacy", "Menu.Terms", "Menu.Play"})
    actions->Unregister(name);
}

// --- difficulty and level ---------------------------------------------------------------

void MenuManager::ShowDifficulty() {
  engine::Text* text = _diffucultyText.Get();
  if (!text) return;
  text->SetText(std::string(Config::Diffuculties[_diffuculty]));
  // A colour list shorter than the difficulty list leaves the label's colour as it is instead of
  // reading past the end.
  if (_diffuculty < static_cast<int>(_diffucultyColors.size()))
    text->SetColor(Palette::Difficulty(GetRuntime(), _diffuculty, _diffucultyColors[_diffuculty]));
}

// Steps one place and wraps: -1 from index 0 gives the last difficulty, +1 from the last gives 0.
// The level info comes after the index is settled, because it reads the progress stored for the
// new difficulty.
void MenuManager::ChangeDifficulty(int i) {
  _diffuculty += i;
  if (_diffuculty < 0) _diffuculty = kDiffucultyCount - 1;
  if (_diffuculty > kDiffucultyCount - 1) _diffuculty = 0;
  DataFunctions::SaveData(Config::PP_Diffuculty, _diffuculty);
  ShowDifficulty();
  PlaySFX("CharSelect");
  SetLevelInfoForDiffuculty();
}

// Works out the highest open level for the current difficulty and selects it. A stored 0 counts as
// nothing played yet and opens level 1; a stored CityTotalLevel + 1 comes back to CityTotalLevel.
void MenuManager::SetLevelInfoForDiffuculty() {
  const int opened = DataFunctions::GetIntData(SaveKeys::CityLevel(_diffuculty));
  _lastLevel = opened == 0 ? 1 : opened;
  // After the last level is won the store holds one past it.
  if (_lastLevel > Config::CityTotalLevel) --_lastLevel;
  // A damaged store cannot open levels that do not exist.
  _lastLevel = std::clamp(_lastLevel, 1, Config::CityTotalLevel);
  _level = _lastLevel;
  ChangeLevel();
}

void MenuManager::SelectLevel(int i) {
  PlaySFX("CharSelect");
  // With _lastLevel at 4, +1 from level 4 stays at 4 and -1 from level 1 stays at 1.
  _level = std::clamp(_level + i, 1, _lastLevel);
  ChangeLevel();
}

// Both ways of changing _level end here, which keeps the label and the arrows in step with it.
void MenuManager::ChangeLevel() {
  SetLevelButtons();
  SetText(_levelText, "Level " + std::to_string(_level));
}

void MenuManager::SetLevelButtons() {
  // Each arrow goes dead at its end of the range; with _lastLevel at 1 both do.
  if (engine::Button* prev = _prewLevelBtn.Get()) prev->SetInteractable(_level > 1);
  if (engine::Button* next = _nextLevelBtn.Get()) next->SetInteractable(_level < _lastLevel);
}

// --- fighters -------------------------------------------------------------------------------

void MenuManager::SelectChar(int i) {
  PlaySFX("CharSelect");
  const int count = static_cast<int>(_characters.size());
  // Wraps at both ends: with four entries, +1 from 3 gives 4 and then 0, and -1 from 0 gives -1
  // and then 3.
  _characterInd += i;
  if (_characterInd < 0) _characterInd = count - 1;
  if (_characterInd > count - 1) _characterInd = 0;
  ChangeCharacter();
}

// A fighter is open either through the flag on its own record or through a non-zero saved entry,
// which UnlockCharacter writes. The coming-soon entry and a model without a record count as
// locked.
bool MenuManager::IsUnlocked() const {
  const PlayerControl* record = _playerControl.Get();
  if (!record || IsPlaceholder()) return false;
  return record->_unlocked || DataFunctions::GetIntData(SaveKeys::Character(record->_id)) != 0;
}

// Puts the entry at _characterInd on show. It first hides the play, unlock and coming-soon
// widgets, then shows the ones that fit, so nothing is left over from the previous fighter.
void MenuManager::ChangeCharacter() {
  if (_chs.empty()) return;
  const engine::Object* shown = _chs[_characterInd].Get();
  // An empty slot or a model without a PlayerControl gives null here and is presented as coming
  // soon further down.
  _playerControl = shown ? shown->GetComponent<PlayerControl>() : nullptr;
  Show(_unlockBtn, false);
  Show(_playBtn, false);
  Show(_commingSoonText, false);
  for (const auto& model : _chs) {
    if (!model || model->Children().empty()) continue;
    const auto& pieces = model->Children().front()->Children();
    // The models stay active themselves; just these leading pieces are switched, on for the model
    // on show and off for the others. The min keeps the loop inside a model with fewer pieces.
    for (std::size_t p = 0; p < std::min(kDisplayPieces, pieces.size()); ++p) pieces[p]->SetActive(model.Get() == shown);
  }
  if (IsPlaceholder() || !_playerControl) {
    Show(_commingSoonText, true);
    if (engine::OpacityGroup* panel = _upgradePanel.Get()) panel->SetAlpha(0);
    return;
  }
  // Called before the panel is filled, because FillUpgradeUI reads the values and prices from this
  // record.
  _playerControl->SetValues();
  FillUpgradeUI();
  if (IsUnlocked()) {
    Show(_playBtn, true);
    ActiveDeactiveUpgradeButtons(true);
    FocusOn(_playBtn);
  } else {
    Show(_unlockBtn, true);
    SetText(_unlockPriceText, std::to_string(_playerControl->_price));
    ActiveDeactiveUpgradeButtons(false);
    FocusOn(_unlockBtn);
  }
}

void MenuManager::FillUpgradeUI() {
  const PlayerControl* p = _playerControl.Get();
  if (!p) return;
  SetText(_playerName, p->_name);
  FillRow(_healthUI, p->_healthU, p->_healthU, p->_healthUpPrice, Config::MaximumPlayerHealth);
  // The text shows ten times the value while the bar uses the value itself: 0.3 reads "3.0" and
  // fills the bar to 0.3 / maximum.
  FillRow(_weaponTecniqueUI, p->_weaponTecniqueU, p->_weaponTecniqueU * 10, p->_weaponTecUpPrice,
          Config::MaximumPlayerWeaponTecnique);
  const CharacterControl* fighter = p->GetObject().GetComponent<CharacterControl>();
  // Punches and kicks are added up: four and three read "7 Combos". A model without a
  // CharacterControl counts as 0.
  const std::size_t combos = fighter ? fighter->_punches.size() + fighter->_kicks.size() : 0;
  SetText(_comboCount, std::to_string(combos) + " Combos");
  FillRow(_punchPowerUI, p->_punchPowerU, p->_punchPowerU, p->_punchUpgradePrice, Config::MaximumPlayerPunchPower);
  FillRow(_kickPowerUI, p->_kickPowerU, p->_kickPowerU, p->_kickUpgradePrice, Config::MaximumPlayerKickPower);
}

void MenuManager::ActiveDeactiveUpgradeButtons(bool AcDe) {
  if (engine::OpacityGroup* panel = _upgradePanel.Get()) panel->SetAlpha(AcDe ? 1.0f : 0.75f);
  for (const UpgradeUI* row : {&_healthUI, &_weaponTecniqueUI, &_punchPowerUI, &_kickPowerUI}) Show(row->Btn, AcDe);
  // Has to come last: the loop above switches the buttons of all four rows together, and this
  // hides the ones already at their maximum again.
  CheckUpgradeCounts();
}

// Takes away the button of each row whose saved count has reached MaximumUpgradeCount. It does not
// bring buttons back; ActiveDeactiveUpgradeButtons does that.
void MenuManager::CheckUpgradeCounts() {
  const PlayerControl* p = _playerControl.Get();
  if (!p) return;
  const std::pair<const UpgradeUI*, std::string> rows[] = {
      {&_healthUI, SaveKeys::HealthUpgradeCount(p->_id)},
      {&_weaponTecniqueUI, SaveKeys::WeaponTecniqueUpgradeCount(p->_id)},
      {&_punchPowerUI, SaveKeys::PunchPowerUpgradeCount(p->_id)},
      {&_kickPowerUI, SaveKeys::KickPowerUpgradeCount(p->_id)},
  };
  for (const auto& [row, key] : rows)
    if (DataFunctions::GetIntData(key) >= Config::MaximumUpgradeCount) Show(row->Btn, false);
}

// --- purchases ------------------------------------------------------------------------------

void MenuManager::UpgradeHealth() {
  // Price and key must belong to the same row, as Upgrade charges the one and raises the count
  // under the other.
  if (_playerControl) Upgrade(_playerControl->_healthUpPrice, SaveKeys::HealthUpgradeCount(_playerControl->_id));
}
void MenuManager::UpgradeWeaponTecnique() {
  if (_playerControl)
    Upgrade(_playerControl->_weaponTecUpPrice, SaveKeys::WeaponTecniqueUpgradeCount(_playerControl->_id));
}
void MenuManager::UpgradePunchPower() {
  if (_playerControl) Upgrade(_playerControl->_punchUpgradePrice, SaveKeys::PunchPowerUpgradeCount(_playerControl->_id));
}
void MenuManager::UpgradeKickPower() {
  if (_playerControl) Upgrade(_playerControl->_kickUpgradePrice, SaveKeys::KickPowerUpgradeCount(_playerControl->_id));
}

// Common path of the four upgrades. Both checks come before any write, so a refused purchase
// leaves the store untouched. With 100 oranges, a price of 30 and a stored count of 2, it ends
// with 70 oranges and a count of 3.
void MenuManager::Upgrade(std::int32_t price, const std::string& key) {
  if (NotEnoughOranges(price) || !IsUnlocked()) return;
  UpgradePlayer(key, DataFunctions::GetIntData(key) + 1, price);
}

// Pays first, then stores the new count. If the payment is not saved, the upgrade is not
// attempted.
void MenuManager::UpgradePlayer(const std::string& key, int value, int price) {
  if (!SetOrangeCount(-price)) return;
  if (!DataFunctions::SaveData(key, value)) {
    // value - 1 is the count from before the purchase, since Upgrade passes the stored count plus
    // one.
    DataFunctions::SaveData(key, value - 1);
    GiveBackOranges(price);
    return;
  }
  // The record is brought up to date after the save and before the panel is drawn from it.
  // CheckUpgradeCounts then removes a button that has just reached its limit.
  _playerControl->SetValues();
  FillUpgradeUI();
  CheckUpgradeCounts();
  // The row's button may just have gone: the focus moves to the play button.
  if (auto* input = GetRuntime().Service<engine::UiInput>(); input && !input->Focused()) FocusOn(_playBtn);
}

void MenuManager::UnlockCharacter() {
  const PlayerControl* p = _playerControl.Get();
  // The IsUnlocked check keeps a second press from charging for a fighter already bought.
  if (!p || IsPlaceholder() || IsUnlocked() || NotEnoughOranges(p->_price)) return;
  if (!SetOrangeCount(-p->_price)) return;
  const std::string key = SaveKeys::Character(p->_id);
  // Same order and same rollback as UpgradePlayer: the oranges are already paid, so a failed write
  // resets the entry and refunds the price.
  if (!DataFunctions::SaveData(key, 1)) {
    DataFunctions::SaveData(key, 0);
    GiveBackOranges(p->_price);
    return;
  }
  Show(_unlockBtn, false);
  Show(_playBtn, true);
  ActiveDeactiveUpgradeButtons(true);
  // Runs after the unlock button is hidden, so a focus left on that button counts as lost and
  // moves to the play button.
  FocusOn(_playBtn);
}

// count is signed: -30 on 100 oranges stores 70. There is no lower limit here; the purchase paths
// check NotEnoughOranges beforehand. _orangeCount changes after a successful save, so the member
// and the label do not run ahead of the store.
bool MenuManager::SetOrangeCount(int count) {
  const int before = _orangeCount;
  if (!DataFunctions::SaveData(Config::PP_Orange_Count, before + count)) {
    // The store keeps what the player had; the counter never shows oranges that were not saved.
    DataFunctions::SaveData(Config::PP_Orange_Count, before);
    engine::Log::Warn("menu: the orange count could not be saved; nothing was bought");
    return false;
  }
  _orangeCount = before + count;
  UpdateOrangeCountText();
  PlaySFX("ButtonStart");
  return true;
}

// Does not go through SetOrangeCount, which would play the purchase sound for a purchase that
// failed.
void MenuManager::GiveBackOranges(int price) {
  engine::Log::Warn("menu: the purchase could not be saved; the oranges are given back");
  _orangeCount += price;
  DataFunctions::SaveData(Config::PP_Orange_Count, _orangeCount);
  UpdateOrangeCountText();
}

void MenuManager::UpdateOrangeCountText() { SetText(_orangeCountText, std::to_string(_orangeCount)); }

// --- panels, links, play --------------------------------------------------------------------

void MenuManager::OpenCloseCreditMenu() {
  PlaySFX("CharSelect");
  engine::Object* credits = _credits.Get();
  if (!credits) return;
  credits->SetActive(!credits->ActiveSelf());
  // A keyboard or pad player lands on the panel's first button, and back on the menu after.
  auto* input = GetRuntime().Service<engine::UiInput>();
  // With nothing focused the player is using a pointer or touch, and no focus is forced on them.
  if (!input || !input->Focused()) return;
  // Null when the panel has just closed, which sends the focus on to the menu buttons below.
  engine::Button* target = credits->ActiveSelf() ? credits->GetComponentInChildren<engine::Button>() : nullptr;
  // The play button is hidden for a locked fighter, so its visibility is checked before the unlock
  // button is tried.
  if (!target && _playBtn && _playBtn->ActiveInHierarchy()) target = _playBtn->GetComponent<engine::Button>();
  if (!target && _unlockBtn) target = _unlockBtn->GetComponent<engine::Button>();
  if (target) input->SetFocus(target);
}

void MenuManager::PrivacyURL() { OpenUrl(_privacyUrl); }
void MenuManager::TermsURL() { OpenUrl(_termsUrl); }

void MenuManager::OpenUrl(const std::string& url) {
  // The application opens only plain http(s) addresses and refuses anything else.
  if (auto* application = GetRuntime().Service<engine::Application>()) application->OpenUrl(url);
}

void MenuManager::PlayGame() {
  // The second test ignores further presses while the delayed loadLevel is pending, which would
  // otherwise start the level twice. The name must match the one given to Invoke below.
  if (!IsUnlocked() || IsInvoking("loadLevel")) return;
  PlaySFX("ButtonStart");
  // Handed over before the scene change, because this menu and its members go away with its scene.
  GlobalVariables::_player = _characters[_characterInd];
  GlobalVariables::_level = _level;
  // _playerControl is not null here, since IsUnlocked returns false without a record. OnCreate
  // looks this id up on the next visit.
  DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, _playerControl->_id);
  const std::string_view difficulty =
      Config::Diffuculties[std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, kDiffucultyCount - 1)];
  engine::Log::Info("menu: {} plays level {} on {}", _playerControl->_name, _level, difficulty);
  AnalyticsManager::SendEventInfo(std::string(difficulty));
  if (UIFader* fader = _uIfader.Get()) {
    fader->GetObject().SetActive(true);
    fader->Fade(UIFader::FadeOut, 0.3f, 0);
  }
  // The load begins half a second after the fade-out is started, which leaves time for the screen
  // to darken.
  Invoke("loadLevel", 0.5f, [this] { loadLevel(); });
}

// Uses the loading screen when the scene has one, otherwise switches to the level directly. Level
// 3 gives a caption of "Level 3  -  " and the difficulty's name.
void MenuManager::loadLevel() {
  const std::string caption =
      "Level " + std::to_string(_level) + "  -  " + std::string(Config::Diffuculties[_diffuculty]);
  if (LoadingScreen* loading = _loadingScreen.Get()) {
    // A level that cannot be loaded brings the menu back.
    loading->Load(kLevelScene, caption, [this] {
      if (UIFader* fader = _uIfader.Get()) fader->Fade(UIFader::FadeIn, 0.3f, 0);
    });
    return;
  }
  if (auto* scenes = GetRuntime().Service<engine::SceneManager>()) scenes->LoadScene(kLevelScene);
}

void MenuManager::PlaySFX(const std::string& name) {
  if (MakeNoise* noise = _makeNoise.Get()) noise->PlaySFX(name);
}

// Leaves a focus on a visible button alone, so a player stepping through fighters stays on the
// arrow. With no focus, or one on a hidden button, the given button receives it.
void MenuManager::FocusOn(const engine::Ref<engine::Object>& button) {
  auto* input = GetRuntime().Service<engine::UiInput>();
  engine::Object* object = button.Get();
  if (!input || !object) return;
  // Only move a focus the player already uses (or one that points at a hidden button).
  engine::Button* focused = input->Focused();
  if (focused && focused->GetObject().ActiveInHierarchy()) return;
  if (auto* target = object->GetComponent<engine::Button>()) input->SetFocus(target);
}

}  // namespace game
