/*
 * Fills in the level-completed screen and records the progress behind it. CheckNextLevelExists
 * stores the newly opened level and picks the next-level button or the coming-soon panel,
 * FillValues writes the orange counts and opens or locks the doubling offer, and ShowSaveProblem
 * can show a failed save. Labels and objects that content leaves unset are skipped.
 */
#include "level/LevelCompletedScript.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "level/OfferButton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(LevelCompletedScript);

namespace {
void Write(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}
}  // namespace

bool LevelCompletedScript::CheckNextLevelExists(int currentLevel) {
  const int next = currentLevel + 1;
  const int last = static_cast<int>(Config::LevelDiffucultyPrefix.size()) - 1;
  // A stored difficulty outside the table is pulled to its nearest end: with three prefixes, 5 is
  // read as 2 and -1 as 0.
  const int diffuculty = std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, last);
  const std::string key = SaveKeys::CityLevel(diffuculty);
  bool saved = true;
  // After level 4, a stored 4 becomes 5, while a stored 8 stays when an old level is replayed.
  // With nothing to write, the result remains true.
  if (DataFunctions::GetIntData(key) < next) {
    saved = DataFunctions::SaveData(key, next);
    if (!saved) engine::Log::Error("level {} complete: could not save level {} as opened ({})", currentLevel, next, key);
  }
  for (const auto& label : _levelNameText) Write(label, "Level " + std::to_string(currentLevel) + " complete");
  engine::Object* comingSoon = CommingSoonText.Get();
  engine::Object* nextButton = NextLevelBtn.Get();
  // Both are switched off first, so a state left by content or an earlier call cannot show the two
  // together.
  if (comingSoon) comingSoon->SetActive(false);
  if (nextButton) nextButton->SetActive(false);
  if (next > Config::CityTotalLevel) {
    if (comingSoon) comingSoon->SetActive(true);
  } else if (nextButton) {
    nextButton->SetActive(true);
  }
  return saved;
}

void LevelCompletedScript::FillValues(int collectedOranges, int videoBonusOranges, int totalOranges) {
  // Call this again once the bonus is granted, as that is what locks the offer;
  // GamePlayMenu::NextLevel reads the same button to tell whether it was taken. The 1 and 2 are
  // the indexes of the children that pulse.
  if (engine::Button* doubling = _doubleOrangeBtn.Get()) OfferButton::Set(*doubling, videoBonusOranges == 0, {1, 2});
  Write(_collectedOrangesText, std::to_string(collectedOranges));
  Write(_videoBonusOrangesText, std::to_string(videoBonusOranges));
  Write(_totalOrangesCountText, std::to_string(totalOranges));
  Write(_doubleYourOrangeText, "+" + std::to_string(collectedOranges));
}

void LevelCompletedScript::ShowSaveProblem(bool failed) {
  if (engine::Text* warning = _saveProblemText.Get()) {
    warning->SetText(failed ? "Your progress could not be saved" : "");
    warning->GetObject().SetActive(failed);
  }
}

}  // namespace game
