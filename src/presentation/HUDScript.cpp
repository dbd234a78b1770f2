/*
 * Writes the level's state into labels, bars and images, resolving each reference at the time of
 * the call so that an element that is not there is simply skipped. Creation comes first: it caches
 * the pop animation of each hit and info label and the bars' authored colours, which ApplyPalette
 * needs whenever it recolours. Hit and info pop-ups share effectInd, the side used last, and both
 * rest on named delayed calls that are cancelled and issued again to restart their timers.
 */
#include "presentation/HUDScript.h"

#include "presentation/Palette.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/time/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopUpAnimation.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace game {

REGISTER_COMPONENT(HUDScript);

namespace {

// The pop of each label, in order (an empty entry where a label has none), the labels cleared.
std::vector<engine::Ref<engine::PopUpAnimation>> FindPops(const std::vector<engine::Ref<engine::Text>>& labels) {
  std::vector<engine::Ref<engine::PopUpAnimation>> pops;
  for (const auto& label : labels) {
    engine::Text* text = label.Get();
    if (text) text->SetText("");
    // A null entry is added even for a missing label so that both lists keep the same indexes:
    // with the first label missing, the second label's pop is still found at 1.
    pops.emplace_back(text ? text->GetObject().GetComponent<engine::PopUpAnimation>() : nullptr);
  }
  return pops;
}

// Does nothing when the list is too short or the entry is empty. The index must not be negative;
// callers pass effectInd, which SideOf sets to 0 or 1.
void Pop(const std::vector<engine::Ref<engine::PopUpAnimation>>& pops, int index) {
  if (index < static_cast<int>(pops.size()))
    if (engine::PopUpAnimation* pop = pops[static_cast<std::size_t>(index)].Get()) pop->Trigger();
}

// Anything other than 1 counts as the second side, so -1 and 0 both give 1.
int SideOf(int direction) { return direction == 1 ? 0 : 1; }

}  // namespace

void HUDScript::OnCreate() {
  if (engine::Object* holder = _levelBarHolder.Get()) holder->SetActive(true);
  if (engine::Object* panel = _enemyStatusHolder.Get()) panel->SetActive(false);
  _hitTextAnim = FindPops(_hitText);
  _InfoTextAnim = FindPops(_InfoText);
  if (_hitText.size() < 2 || _InfoText.size() < 2 || _colors.empty())
    engine::Log::Warn("HUDScript on \"{}\" needs two hit labels, two info labels and a colour",
                      GetObject().Name());
  // The authored colours must be read before ApplyPalette runs below, because it overwrites the
  // bars and the images could no longer supply them.
  if (engine::Image* bar = _playerHealthBar.Get()) _authoredPlayerBar = bar->GetColor();
  if (engine::Image* bar = _enemyHealthBar.Get()) _authoredEnemyBar = bar->GetColor();
  ApplyPalette();
}

void HUDScript::ApplyPalette() {
  if (engine::Image* bar = _playerHealthBar.Get()) bar->SetColor(Palette::PlayerHealth(GetRuntime(), _authoredPlayerBar));
  if (engine::Image* bar = _enemyHealthBar.Get()) bar->SetColor(Palette::EnemyHealth(GetRuntime(), _authoredEnemyBar));
  ColorDifficulty();
}

void HUDScript::ColorDifficulty() {
  const int d = DataFunctions::GetIntData(Config::PP_Diffuculty);
  // A stored difficulty without a colour leaves the labels as they are.
  if (d < 0 || d >= static_cast<int>(_diffucultyColors.size())) return;
  const engine::Color color = Palette::Difficulty(GetRuntime(), d, _diffucultyColors[static_cast<std::size_t>(d)]);
  for (auto& label : _levelDiffucultyText)
    if (engine::Text* text = label.Get()) text->SetColor(color);
}

void HUDScript::OnUpdate() {
  engine::Object* enemy = _currentEnemyObject.Get();
  engine::Object* panel = _enemyStatusHolder.Get();
  // The panel follows the enemy object's own switch and is touched only when the two differ. While
  // no enemy resolves, it keeps its present state.
  if (enemy && panel && panel->ActiveSelf() != enemy->ActiveSelf()) panel->SetActive(enemy->ActiveSelf());
}

void HUDScript::ChangePlayerNamePortrait(const std::string& name, const std::string& portrait) {
  if (engine::Text* text = _playerNameText.Get()) text->SetText(name);
  if (engine::Image* image = _playerPortrait.Get()) image->SetSprite(portrait);
}

void HUDScript::ChangePlayerHealth(float maxValue, float currentValue) {
  // The ratio is taken as it is, so maxValue must not be zero; 30 of 120 fills a quarter of the
  // bar.
  if (engine::Image* bar = _playerHealthBar.Get()) bar->SetFillAmount(currentValue / maxValue);
}

void HUDScript::ChangeEnemyStatus(float maxValue, float currentValue, const std::string& name,
                                  engine::Object* gameObject) {
  // Only the reference is stored here; the panel itself is shown by the next OnUpdate.
  _currentEnemyObject = gameObject;
  if (engine::Text* text = _enemyNameText.Get()) text->SetText(name);
  if (engine::Image* bar = _enemyHealthBar.Get()) bar->SetFillAmount(currentValue / maxValue);
}

void HUDScript::ChangeLevelName(int level) {
  // Where the player is; "Level N complete" is the level-completed screen's.
  const std::string name = "Level " + std::to_string(level);
  for (auto& label : _levelNameText)
    if (engine::Text* text = label.Get()) text->SetText(name);
  const int d = DataFunctions::GetIntData(Config::PP_Diffuculty);
  // The index must fit both lists, the names from Config and the colours set on this component.
  // The level name is already written by now, so only the difficulty labels stay unchanged.
  if (d < 0 || d >= static_cast<int>(Config::Diffuculties.size()) || d >= static_cast<int>(_diffucultyColors.size())) {
    engine::Log::Warn("HUDScript: no difficulty name or colour for stored difficulty {}", d);
    return;
  }
  const auto index = static_cast<std::size_t>(d);
  for (auto& label : _levelDiffucultyText)
    if (engine::Text* text = label.Get()) text->SetText(std::string(Config::Diffuculties[index]));
  ColorDifficulty();
}

std::string HUDScript::PercentText(float percent) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%% %.1f", static_cast<double>(percent));
  return buffer;
}

void HUDScript::ChangeLevelStatus(float percent) {
  const std::string progress = PercentText(percent);
  for (auto& label : _levelProgressText)
    if (engine::Text* text = label.Get()) text->SetText(progress);
  for (auto& bar : _levelBar)
    if (engine::Image* image = bar.Get()) image->SetFillAmount(percent / 100);
}

void HUDScript::ChangeCollectedOrangeText(int value) {
  if (engine::Text* text = _collectedOrangeText.Get()) text->SetText(std::to_string(value));
}

void HUDScript::Decorate(engine::Text& label) {
  // The integer Range leaves out its upper end, so the size can be passed directly: three colours
  // draw 0, 1 or 2. With no colours the label keeps its own.
  if (!_colors.empty())
    label.SetColor(_colors[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(_colors.size())))]);
  label.SetRotation(static_cast<float>(GetRandom().Range(-20, 20)));
}

void HUDScript::HitTextEffect(int direction) {
  effectInd = SideOf(direction);
  ++_hitValue;
  if (effectInd < static_cast<int>(_hitText.size()))
    if (engine::Text* label = _hitText[static_cast<std::size_t>(effectInd)].Get()) {
      Decorate(*label);
      label->SetText(std::to_string(_hitValue) + " HIT!");
    }
  Pop(_hitTextAnim, effectInd);
  // Without the cancel, an earlier hit's timer would still end the streak. Hits at 0 s and 0.5 s
  // move the reset from 0.75 s to 1.25 s.
  CancelInvoke("ResetHitValue");
  Invoke("ResetHitValue", 0.75f, [this] { ResetHitValue(); });
}

void HUDScript::InfoTextEffect(const std::string& text, int direction) {
  effectInd = SideOf(direction);
  if (effectInd < static_cast<int>(_InfoText.size()))
    if (engine::Text* label = _InfoText[static_cast<std::size_t>(effectInd)].Get()) {
      Decorate(*label);
      label->SetText(text);
    }
  // A second text within 0.2 s replaces the pending pop, so quick texts give one pop after the
  // last of them.
  CancelInvoke("InfoAnim");
  Invoke("InfoAnim", 0.2f, [this] { InfoAnim(); });
}

// The side is read from effectInd when the delayed call fires, not when it was scheduled.
void HUDScript::InfoAnim() { Pop(_InfoTextAnim, effectInd); }

void HUDScript::ClearInfoTexts() {
  // Only the texts are emptied; the hit count and any scheduled calls carry on.
  for (auto* labels : {&_hitText, &_InfoText})
    for (auto& label : *labels)
      if (engine::Text* text = label.Get()) text->SetText("");
}

}  // namespace game
