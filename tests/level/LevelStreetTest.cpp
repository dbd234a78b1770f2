// The level's street: level N plays in "streets/Street<N>" in place of the scene's own
// street, and the fighters stand on the built street's ground; a level without a built
// street keeps the scene's own.
#include "level/LevelFixture.h"

namespace leveltest {
namespace {

struct LevelStreet : LevelFixture {
  LevelStreet() {
    // The fixture's ground becomes the scene's own street.
    extraContent = [](Scene& s) { s.Find("Street")->SetParent(s.CreateObject(std::string(GamePlayManager::kBuiltInStreet))); };
  }
  void BuildLevel(int number) {
    Build([number](LevelDesignScript& d) {
      d._level = number;
      d._waves = {MakeWave(1, 0, 0)};
    });
    ASSERT_FALSE(level->_setUpFailed);
  }
};

TEST_F(LevelStreet, TheLevelsStreetTakesThePlaceOfTheScenesOwn) {
  BuildLevel(7);
  Frames(40);
  ASSERT_NE(scene->Find("Street7"), nullptr);
  EXPECT_EQ(scene->Find(std::string(GamePlayManager::kBuiltInStreet)), nullptr);
  EXPECT_NEAR(Player().DistanceToGround(), 0.2f, 0.05f) << "stands on the built street's road";
  EXPECT_NEAR(Player().GetObject().Position().y, 0, 0.05f);
  for (EnemyControl* enemy : scene->FindComponents<EnemyControl>(true))
    EXPECT_NEAR(enemy->_characterControl->GetObject().Position().y, 0, 0.05f);
}

TEST_F(LevelStreet, ALevelWithoutABuiltStreetKeepsTheScenesOwn) {
  BuildLevel(25);
  Frames(40);
  EXPECT_NE(scene->Find(std::string(GamePlayManager::kBuiltInStreet)), nullptr);
  EXPECT_NEAR(Player().GetObject().Position().y, 0, 0.05f);
}

}  // namespace
}  // namespace leveltest
