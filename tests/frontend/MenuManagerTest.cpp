// The main menu as a player meets it: what a fresh store shows, the level and difficulty
// selectors, the fighter carousel, buying fighters and upgrades (also when the save fails),
// stale stores, and play handing the choice to the street.
#include "FrontEndFixture.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "config/SaveKeys.h"
#include "controllers/PlayerControl.h"
#include "frontend/MenuManager.h"
#include "level/GamePlayManager.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/ui/OpacityGroup.h"

#include <filesystem>
#include <functional>

namespace {

using game::Config;
using game::DataFunctions;
using game::SaveKeys;

// Root of the paths the helpers and tests build for the upgrade panel, so kPanel + "/Health/Buy"
// names the buy button of the health row.
constexpr const char* kPanel = "Canvas/UpgradePanel";

// The pointer to the menu belongs to the Menu scene that Open loaded last. Once another scene has
// come in it must not be used until Open has been called again.
struct Menu : citrus_test::FrontEnd {
  game::MenuManager* menu = nullptr;

  // Opens the menu on the store as `stored` leaves it.
  void Open(const std::function<void()>& stored = {}) {
    // The store is written before the scene loads, so the menu starts up with these values already
    // in place.
    if (stored) stored();
    // A failed ASSERT returns from the function it stands in, so Open has to return void, and a
    // failure here ends Open but not the test that called it.
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    Frames(1);
    menu = scenes.Active().FindComponent<game::MenuManager>();
    ASSERT_NE(menu, nullptr);
  }
  std::string Fighter() { return menu->_playerControl ? menu->_playerControl->_name : "<none>"; }
  void ShowFighter(const std::string& name) {
    // The count limits the search to one full round of the carousel, so an unknown name ends in
    // the failed assertion below and not in an endless loop.
    for (std::size_t i = 0; i < menu->_chs.size() && Fighter() != name; ++i) menu->SelectChar(+1);
    ASSERT_EQ(Fighter(), name);
  }
  // The tests expect three values: 1 for an owned fighter, 0.75 for a locked one and 0 for the
  // coming-soon entry.
  float PanelAlpha() { return Find(kPanel)->GetComponent<engine::OpacityGroup>()->Alpha(); }
  // Tells whether the row offers a purchase at all, not whether the player can pay for it: a fresh
  // store has 0 oranges and still shows all four buttons.
  bool RowButton(const char* row) { return Shown(std::string(kPanel) + "/" + row + "/Buy"); }
  // The arrows are judged by whether they can be pressed, not by whether they are visible.
  bool LevelArrow(const char* name) {
    return Find(std::string("Canvas/Choices/") + name)->GetComponent<engine::Button>()->Interactable();
  }
};

// Nothing is stored beforehand, so each value checked here is a default of the menu or of the
// first fighter.
TEST_F(Menu, AFreshStoreShowsEasyLevelOneAndTheFirstFighter) {
  Open();
  EXPECT_EQ(TextAt("Canvas/Choices/Difficulty"), "Easy");
  EXPECT_EQ(Find("Canvas/Choices/Difficulty")->GetComponent<engine::Text>()->GetColor(), menu->_diffucultyColors[0]);
  EXPECT_EQ(TextAt("Canvas/Choices/Level"), "Level 1");
  // Level 1 is both the lowest level and the highest one opened, so neither arrow has anywhere to
  // go.
  EXPECT_FALSE(LevelArrow("PrevLevel"));
  EXPECT_FALSE(LevelArrow("NextLevel"));
  EXPECT_EQ(Fighter(), "Ace");
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), "0");
  EXPECT_TRUE(Shown("Canvas/Choices/Play"));
  EXPECT_FALSE(Shown("Canvas/Choices/Unlock"));
  EXPECT_FALSE(Shown("Canvas/ComingSoon"));
  EXPECT_FALSE(Shown("Canvas/Credits"));
  EXPECT_EQ(TextAt("Canvas/Credits/Info"), "Settings\n" + std::string(Config::version));
  // The panel: health 25, weapon technique shown ten times over with one decimal, bars over the maxima.
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Health/Value"), "25.0");
  EXPECT_EQ(TextAt(std::string(kPanel) + "/WeaponTecnique/Value"), "10.0");
  // The bar is filled from the plain value 1.0, although the text beside it reads 10.0; only the
  // text is multiplied by ten.
  EXPECT_FLOAT_EQ(menu->_weaponTecniqueUI.Bar->FillAmount(), 1.0f / Config::MaximumPlayerWeaponTecnique);
  EXPECT_FLOAT_EQ(menu->_healthUI.Bar->FillAmount(), 25.0f / Config::MaximumPlayerHealth);
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Combos"), "2 Combos");
  EXPECT_EQ(PanelAlpha(), 1.0f);
  for (const char* row : {"Health", "WeaponTecnique", "PunchPower", "KickPower"}) EXPECT_TRUE(RowButton(row)) << row;
}

// The numbers in the keys are positions in the difficulty list: 0 is Easy and 2 is Hard. Normal
// and Insane have nothing stored and therefore offer level 1 only.
TEST_F(Menu, EachDifficultyOffersItsOwnHighestOpenedLevel) {
  Open([] {
    DataFunctions::SaveData(SaveKeys::CityLevel(0), 5);
    // Winning the last level stores a number one past it. The menu must bring that back to the
    // last real level, which the Hard step below checks.
    DataFunctions::SaveData(SaveKeys::CityLevel(2), Config::CityTotalLevel + 1);  // the last level was won
  });
  EXPECT_EQ(menu->_level, 5);
  EXPECT_TRUE(LevelArrow("PrevLevel"));
  EXPECT_FALSE(LevelArrow("NextLevel"));
  menu->SelectLevel(+1);
  EXPECT_EQ(menu->_level, 5) << "never past the highest opened level";
  // From level 5 four steps reach level 1; the remaining two must change nothing.
  for (int i = 0; i < 6; ++i) menu->SelectLevel(-1);
  EXPECT_EQ(TextAt("Canvas/Choices/Level"), "Level 1");
  EXPECT_FALSE(LevelArrow("PrevLevel"));
  EXPECT_TRUE(LevelArrow("NextLevel"));
  // Leaves Easy on level 3, below its highest level 5. When the steps below come round to Easy
  // again they expect 5, which shows that the level is taken from the store and not from the last
  // choice.
  menu->SelectLevel(+1);
  menu->SelectLevel(+1);
  ASSERT_EQ(menu->_level, 3);

  // Stepping the difficulty saves it and jumps to that difficulty's highest level.
  struct Step {
    int step;
    const char* name;
    int level;
  };
  // Three steps forward reach Insane, the fourth wraps round to Easy, and the step back from Easy
  // wraps to Insane again.
  for (const Step& s : {Step{+1, "Normal", 1}, Step{+1, "Hard", Config::CityTotalLevel}, Step{+1, "Insane", 1},
                        Step{+1, "Easy", 5}, Step{-1, "Insane", 1}}) {
    menu->ChangeDifficulty(s.step);
    EXPECT_EQ(TextAt("Canvas/Choices/Difficulty"), s.name);
    EXPECT_EQ(menu->_level, s.level) << s.name;
    EXPECT_EQ(menu->_lastLevel, s.level) << s.name;
    // Reads the index back from the store, so the step has to be saved and not just shown.
    EXPECT_EQ(Config::Diffuculties[DataFunctions::GetIntData(Config::PP_Diffuculty)], s.name);
  }
  // One back from Insane is Hard, where the stored level lies past the end.
  menu->ChangeDifficulty(-1);
  EXPECT_EQ(menu->_level, Config::CityTotalLevel);
  EXPECT_FALSE(LevelArrow("NextLevel")) << "the last level won: the next arrow stays off";
}

// The same purchase runs twice, first with exactly the price and then with one orange less. At a
// price of 100, for example, the second round must leave 99 in the store and on the counter.
TEST_F(Menu, UnlockingNeedsThePriceAndNotOneOrangeLess) {
  for (const int extra : {0, -1}) {
    SCOPED_TRACE(extra);
    // Without this the second round would find Yuzu already bought in the first. It also brings
    // the oranges back to 0, which the amount given below builds on.
    DataFunctions::DeleteAll();
    Open([] {});
    ShowFighter("Yuzu");
    const int price = menu->_playerControl->_price;
    ASSERT_GT(price, 0);
    // The refused purchase later reads price - 1 from the store, so this call has to save the
    // amount as well as show it.
    menu->SetOrangeCount(price + extra);
    EXPECT_TRUE(Shown("Canvas/Choices/Unlock"));
    EXPECT_EQ(TextAt("Canvas/Choices/Unlock/Price"), std::to_string(price));
    // The button can be pressed in both rounds. Too few oranges do not disable it; the purchase
    // itself is refused.
    EXPECT_TRUE(Press("Canvas/Choices/Unlock"));
    const bool bought = extra == 0;
    EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::Character(menu->_playerControl->_id)), bought ? 1 : 0);
    EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), bought ? 0 : price - 1);
    EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), bought ? "0" : std::to_string(price - 1));
    EXPECT_EQ(Shown("Canvas/Choices/Play"), bought);
    EXPECT_EQ(Shown("Canvas/Choices/Unlock"), !bought);
    EXPECT_EQ(PanelAlpha(), bought ? 1.0f : 0.75f);
    EXPECT_EQ(RowButton("Health"), bought);
  }
}

// With 10000 oranges in hand, a refusal can only come from the fighter being locked.
TEST_F(Menu, ALockedFighterShowsItsValuesButSellsNoUpgrades) {
  Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 10000); });
  ShowFighter("Brick");
  EXPECT_EQ(PanelAlpha(), 0.75f);
  for (const char* row : {"Health", "WeaponTecnique", "PunchPower", "KickPower"}) EXPECT_FALSE(RowButton(row)) << row;
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Health/Value"), "42.0");
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Combos"), "3 Combos");
  // Both methods are called directly because the screen offers no button for them here; they must
  // check the lock themselves.
  menu->UpgradeHealth();
  menu->PlayGame();
  EXPECT_EQ(menu->_orangeCount, 10000);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(2)), 0);
  // PlayGame writes the chosen fighter here, so an empty name shows that it stopped before handing
  // anything over.
  EXPECT_TRUE(game::GlobalVariables::_player.empty());
}

TEST_F(Menu, AnUpgradeCostsExactlyItsPriceAndItsButtonGoesAtTheMaximum) {
  Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 20); });
  ASSERT_EQ(menu->_playerControl->_healthUpPrice, 20);
  menu->UpgradeWeaponTecnique();  // 15 of 20: leaves too few for health
  EXPECT_EQ(menu->_orangeCount, 5);
  // The weapon technique rises by 0.2 for each upgrade, from 1.0 to 1.2, and is shown ten times
  // over.
  EXPECT_EQ(TextAt(std::string(kPanel) + "/WeaponTecnique/Value"), "12.0");
  menu->UpgradeHealth();
  EXPECT_EQ(menu->_orangeCount, 5) << "one short: nothing happens";
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(0)), 0);
  // The amount is added to what is there: the 5 left over and these 15 make the 20 that health
  // costs, which is why the purchase below ends at 0.
  menu->SetOrangeCount(15);
  EXPECT_TRUE(Press(std::string(kPanel) + "/Health/Buy"));
  EXPECT_EQ(menu->_orangeCount, 0) << "exactly the price leaves none";
  EXPECT_EQ(TextAt(std::string(kPanel) + "/Health/Value"), "25.5");
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), "0");

  menu->SetOrangeCount(1000);
  // Counting starts at 1 because one health upgrade was bought above. The button is checked before
  // each press, so it has to stay until the last purchase is made.
  for (int bought = 1; bought < Config::MaximumUpgradeCount; ++bought) {
    EXPECT_TRUE(RowButton("Health")) << bought;
    EXPECT_TRUE(Press(std::string(kPanel) + "/Health/Buy"));
  }
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(0)), Config::MaximumUpgradeCount);
  EXPECT_FALSE(RowButton("Health")) << "gone with the last purchase";
  EXPECT_TRUE(RowButton("KickPower"));
  // The starting 25 plus five upgrades of 0.5 each gives 27.5, so this number depends on the
  // maximum upgrade count and must change with it.
  EXPECT_FLOAT_EQ(menu->_healthUI.Bar->FillAmount(), 27.5f / Config::MaximumPlayerHealth);
  // Going away and back fills the panel anew, so the missing button has to follow from the saved
  // count and not from the last press.
  menu->SelectChar(+1);
  menu->SelectChar(-1);
  EXPECT_FALSE(RowButton("Health")) << "still gone after a look at another fighter";
  EXPECT_TRUE(RowButton("PunchPower"));
}

TEST_F(Menu, TheComingSoonEntryIsNeverPlayable) {
  Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 10000); });
  // One step back from the first fighter wraps round to the last entry, which is the placeholder.
  menu->SelectChar(-1);
  ASSERT_TRUE(menu->IsPlaceholder());
  EXPECT_TRUE(Shown("Canvas/ComingSoon"));
  EXPECT_FALSE(Shown("Canvas/Choices/Play"));
  EXPECT_FALSE(Shown("Canvas/Choices/Unlock"));
  EXPECT_EQ(PanelAlpha(), 0.0f);
  // None of these has a button on screen for the placeholder, so the calls test the guards inside
  // the methods.
  menu->UnlockCharacter();
  menu->UpgradeKickPower();
  menu->PlayGame();
  // Play starts its load half a second after the press. A full second of frames gives a wrongly
  // accepted press time to show itself.
  Frames(60);
  EXPECT_EQ(menu->_orangeCount, 10000);
  EXPECT_TRUE(game::GlobalVariables::_player.empty());
  EXPECT_FALSE(scenes.IsLoadPending());
  menu->SelectChar(+1);
  EXPECT_EQ(Fighter(), "Ace") << "round again to the first";
}

TEST_F(Menu, AStoreNamingFightersThatDoNotExistOpensOnTheFirst) {
  struct Case {
    int storedId;
    int difficulty;
  };
  // An id nobody carries, the coming-soon entry's id, and a difficulty out of range.
  for (const Case c : {Case{42, 0}, Case{99, 1}, Case{-3, 9}}) {
    SCOPED_TRACE(c.storedId);
    Open([c] {
      DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, c.storedId);
      // The made-up id is even marked as owned, so ownership alone must not be enough to select
      // it.
      DataFunctions::SaveData(SaveKeys::Character(c.storedId), 1);
      DataFunctions::SaveData(Config::PP_Diffuculty, c.difficulty);
    });
    EXPECT_EQ(Fighter(), "Ace");
    EXPECT_TRUE(Shown("Canvas/Choices/Play"));
    // The difficulty is used as an index into the list, so a stored 9 has to be brought into range
    // before it is used.
    EXPECT_GE(menu->_diffuculty, 0);
    EXPECT_LT(menu->_diffuculty, static_cast<int>(Config::Diffuculties.size()));
  }
  // No ownership is stored for this fighter: the menu may open on a locked one as long as its id
  // exists.
  Open([] { DataFunctions::SaveData(Config::PP_SelectedCharacter_ID, 4); });
  EXPECT_EQ(Fighter(), "Razor") << "an id that exists is found, locked or not";
}

TEST_F(Menu, AFailedSaveLeavesTheOrangesAsTheyWere) {
  Open([] { DataFunctions::SaveData(Config::PP_Orange_Count, 200); });
  const std::filesystem::path dir = progress.dir, away = dir.string() + "-away";
  // With its folder moved away the store cannot write, so each purchase below fails while saving.
  std::filesystem::rename(dir, away);
  menu->UpgradeHealth();
  ShowFighter("Yuzu");
  menu->UnlockCharacter();
  EXPECT_EQ(menu->_orangeCount, 200);
  EXPECT_EQ(TextAt("Canvas/OrangeCounter/Count"), "200");
  // The value held in memory has to be taken back too, not just the number on the counter.
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 200);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(0)), 0);
  EXPECT_TRUE(Shown("Canvas/Choices/Unlock"));
  std::filesystem::rename(away, dir);
  DataFunctions::SaveData("Probe", 1);  // the next commit goes out with whatever is pending
  // A second store over the same files sees only what reached the disk. Had a failed purchase
  // stayed pending, the commit above would have written it and it would show up here.
  engine::EncryptedStore reopened(dir / "save.dat", dir / "save.key");
  EXPECT_EQ(reopened.GetInt(std::string(Config::PP_Orange_Count)), 200);
  EXPECT_EQ(reopened.GetInt(SaveKeys::HealthUpgradeCount(0)), 0);
  EXPECT_EQ(reopened.GetInt(SaveKeys::Character(1)), 0);
}

TEST_F(Menu, PlayHandsTheFighterAndLevelToTheStreetAndRemembersTheFighter) {
  controls.SetOnScreenControlsMode(engine::OnScreenControlsMode::Shown);  // as --touch-controls asks
  Open([] {
    DataFunctions::SaveData(SaveKeys::Character(1), 1);
    DataFunctions::SaveData(SaveKeys::CityLevel(0), 3);
  });
  EXPECT_EQ(controls.OnScreen().Mode(), engine::OnScreenControlsMode::Hidden) << "no stick over the menu";
  ShowFighter("Yuzu");
  // The menu opens on level 3, the highest, so going down to 1 proves that the street gets the
  // chosen level and not the highest.
  menu->SelectLevel(-1);
  menu->SelectLevel(-1);
  EXPECT_TRUE(Press("Canvas/Choices/Play"));
  EXPECT_EQ(game::GlobalVariables::_player, "fighters/Player2");
  EXPECT_EQ(game::GlobalVariables::_level, 1);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_SelectedCharacter_ID), 1);
  // Twenty frames are a third of a second, still short of the delay before the load starts.
  Frames(20);
  EXPECT_FALSE(scenes.IsLoadPending()) << "the load starts half a second after the press";
  EXPECT_FALSE(Shown("LoadingScreen/Panel"));
  // From here on the Menu scene is gone and its pointer is stale; the checks read the street's own
  // objects until the menu is opened again.
  ASSERT_TRUE(RunUntilActive("Level", 200));
  Frames(2);
  const auto* level = scenes.Active().FindComponent<game::GamePlayManager>();
  ASSERT_TRUE(level && level->_playerControl);
  EXPECT_EQ(level->_playerControl->_name, "Yuzu") << "the street plays the fighter chosen";
  EXPECT_EQ(level->_currentLevel, 1);
  EXPECT_EQ(controls.OnScreen().Mode(), engine::OnScreenControlsMode::Shown) << "the street's touch controls are back";

  // Nothing is passed in, so the store stays as the press on Play left it.
  Open();
  EXPECT_EQ(Fighter(), "Yuzu") << "the menu comes back with the fighter last played";
}

TEST_F(Menu, TheCreditsPanelOpensAndClosesAndTheLinksArePlainAddresses) {
  Open();
  EXPECT_TRUE(Press("Canvas/CreditsButton"));
  EXPECT_TRUE(Shown("Canvas/Credits"));
  EXPECT_TRUE(Press("Canvas/Credits/Close"));
  EXPECT_FALSE(Shown("Canvas/Credits"));
  // From the keyboard the focus goes into the panel and comes back out to Play (once the menu
  // has faded in: the fade's cover holds the keys back as it holds the pointer).
  Frames(90);
  input.SetFocus(Find("Canvas/CreditsButton")->GetComponent<engine::Button>());
  input.HandleNavigation(scenes.Active(), engine::UiNavigation::Submit);
  ASSERT_TRUE(Shown("Canvas/Credits"));
  ASSERT_NE(input.Focused(), nullptr);
  EXPECT_EQ(input.Focused()->GetObject().Parent(), Find("Canvas/Credits"));
  input.SetFocus(Find("Canvas/Credits/Close")->GetComponent<engine::Button>());
  input.HandleNavigation(scenes.Active(), engine::UiNavigation::Submit);
  EXPECT_FALSE(Shown("Canvas/Credits"));
  // Closing the panel moves the focus to Play, not back to the credits button that opened it.
  EXPECT_EQ(input.Focused(), Find("Canvas/Choices/Play")->GetComponent<engine::Button>());
  for (const std::string& url : {menu->_privacyUrl, menu->_termsUrl})
    EXPECT_TRUE(engine::Application::IsSafeUrl(url)) << url;
}

}  // namespace
