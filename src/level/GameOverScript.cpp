/*
 * Writes a finished level's results into the game-over screen's labels and arranges its two
 * halves. FillValues picks a taunt, prints the numbers and shows or hides the revive side;
 * ShowSaveProblem handles the warning separately. Widgets that are not set are skipped, so a
 * screen with fewer labels still works.
 */
#include "level/GameOverScript.h"

#include "level/OfferButton.h"
#include "platform/core/ComponentRegistry.h"
#include "presentation/HUDScript.h"


namespace game {

REGISTER_COMPONENT(GameOverScript);

GameOverScript::GameOverScript()
    : GetupMessages{"Stand Up And FIGHT!",
                    "Giving Up That Easy?",
                    "HEY! Gang Is Still There!",
                    "Can't Reach To BOSS?",
                    "Get Up! You Have More To Fight.",
                    "Hey! Give Yourself Up To This!",
                    "Hey! Beat Them. They Are Not Real!"},
      GetupMessagesEarly{"Wow! That Was Quick!", "Is That All You Got!", "Do You Know You Can Punch?",
                         "Why Don't You Kick Next Time!"} {}

namespace {
void Write(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}
}  // namespace

void GameOverScript::FillValues(float percent, int collectedOranges, int totalOranges, bool secondChanceUsed,
                                int reviveForOrangeCount) {
  // Exactly 15 still counts as early.
  const std::vector<std::string>& taunts = percent > 15 ? GetupMessages : GetupMessagesEarly;
  // The upper end of Range must be exclusive for this index: seven taunts give 0 to 6.
  if (!taunts.empty()) Write(_getupMessageText, taunts[_taunts.Range(0, static_cast<int>(taunts.size()))]);
  Write(_levelCompletedPercentText, HUDScript::PercentText(percent));
  Write(_collectedOrangesText, std::to_string(collectedOranges));
  Write(_totalOrangesCountText, std::to_string(totalOranges));
  engine::Object* left = _leftSide.Get();
  engine::RectTransform* right = _rightSide.Get();
  // With the offers hidden their price and button need no update, hence the early return.
  if (secondChanceUsed) {
    if (left) left->SetActive(false);
    if (right) right->SetAnchoredPosition(engine::Vec2(0, 0));
    return;
  }
  // Both settings are restored here because an earlier call may have hidden the left side and
  // centred the right one.
  if (left) left->SetActive(true);
  if (right) right->SetAnchoredPosition(engine::Vec2(440, 0));
  Write(_reviveForOrangeCountText, "Revive for\n" + std::to_string(reviveForOrangeCount) + " Oranges");
  // With a price of 100, a total of 100 is enough and 99 is not.
  if (engine::Button* revive = _reviveForOrangeBtn.Get()) OfferButton::Set(*revive, totalOranges >= reviveForOrangeCount, {0});
}

void GameOverScript::ShowSaveProblem(bool failed) {
  if (engine::Text* warning = _saveProblemText.Get()) {
    warning->SetText(failed ? "Your oranges could not be saved" : "");
    warning->GetObject().SetActive(failed);
  }
}

}  // namespace game
