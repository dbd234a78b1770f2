// The fighters of the menu's carousel: one roster record each (unique ids and names, one free
// fighter, rising prices, stats that fully upgraded stay within the panel's bars), looks that
// tell them apart from each other and from the street's enemies, and a portrait each. With
// CITRUS_WRITE_PORTRAITS=<folder> the portraits are rendered into that folder
// (content/ui/portraits).
#include "FrontEndFixture.h"

#include "config/Config.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "frontend/MenuManager.h"
#include "platform/app/App.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Renderer.h"
#include "platform/render/rig/HumanoidBody.h"

#include "support/OffscreenView.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using game::Config;
using game::PlayerControl;

// Loads the menu once for each test and runs no frame, so the fighters are examined as the scene
// sets them up.
struct Roster : citrus_test::FrontEnd {
  game::MenuManager* menu = nullptr;
  void SetUp() override {
    ASSERT_TRUE(scenes.LoadScene("Menu"));
    menu = scenes.Active().FindComponent<game::MenuManager>();
    ASSERT_NE(menu, nullptr);
  }
  // The playable entries: all but the last.
  std::vector<engine::Object*> Playable() {
    std::vector<engine::Object*> fighters;
    // Comparing i + 1 with the size, and not i with size - 1, keeps an empty list from wrapping
    // round to a huge unsigned number.
    for (std::size_t i = 0; i + 1 < menu->_chs.size(); ++i) fighters.push_back(menu->_chs[i].Get());
    return fighters;
  }
  // The fighter must have a body among its children, as the result is not tested for null. The
  // reference points into that body and is valid only as long as the fighter exists; the
  // comparison test keeps copies instead.
  static const engine::FighterLook& LookOf(const engine::Object& fighter) {
    return fighter.GetComponentInChildren<engine::HumanoidBody>(true)->_look;
  }
};

TEST_F(Roster, EveryEntryIsARosterRecordAndTheLastIsComingSoon) {
  // The two lists run side by side, with the resource names in one and the built fighters in the
  // other. The portrait test relies on this when it leaves out the last name as the placeholder.
  ASSERT_EQ(menu->_chs.size(), menu->_characters.size());
  std::set<int> ids;
  std::set<std::string> names;
  // Starts below zero so that a first fighter with a price of 0 still counts as dearer than
  // nothing. From there each price has to be higher than the one before it in carousel order.
  int previousPrice = -1;
  for (engine::Object* fighter : Playable()) {
    ASSERT_NE(fighter, nullptr);
    const PlayerControl* p = fighter->GetComponent<PlayerControl>();
    ASSERT_NE(p, nullptr);
    SCOPED_TRACE(p->_name);
    EXPECT_TRUE(ids.insert(p->_id).second) << "ids form the save keys: never two alike";
    EXPECT_TRUE(names.insert(p->_name).second);
    // An equality of two truths: the fighter with id 0 must be unlocked, and a fighter with
    // another id must not be.
    EXPECT_EQ(p->_unlocked, p->_id == 0) << "only the first fighter is free";
    EXPECT_GT(p->_price, previousPrice);
    previousPrice = p->_price;
    // Fully upgraded, every stat stays within its bar.
    const float upgrades = float(Config::MaximumUpgradeCount);
    // A fighter starting at 25 health ends at 25 plus 0.5 for each upgrade. The steps 0.5 and 0.2
    // are written out here, so they have to be kept equal to what the menu adds for a purchase.
    EXPECT_LE(p->_health + upgrades * 0.5f, Config::MaximumPlayerHealth);
    EXPECT_LE(p->_punchPower + upgrades * 0.2f, Config::MaximumPlayerPunchPower);
    EXPECT_LE(p->_kickPower + upgrades * 0.2f, Config::MaximumPlayerKickPower);
    EXPECT_LE(p->_weaponTecnique + upgrades * 0.2f, Config::MaximumPlayerWeaponTecnique);
    const auto* fighterControl = fighter->GetComponent<game::CharacterControl>();
    ASSERT_NE(fighterControl, nullptr);
    // Punches and kicks are counted together, so a fighter may have only one kind as long as there
    // are two attacks.
    EXPECT_GE(fighterControl->_punches.size() + fighterControl->_kicks.size(), 2u);
    // Compares two answers, so it fails in both directions: a female voice on another body, and a
    // female body with another voice.
    EXPECT_EQ(fighterControl->_cinsiyet == game::cinsiyet::Female, LookOf(*fighter)._sex == engine::FighterSex::Female) << "voice and body agree";
    ASSERT_FALSE(p->_portrait.empty());
    // The portrait is stored as a path below the content folder without its extension, which is
    // added here.
    EXPECT_TRUE(std::filesystem::is_regular_file(resources.ContentRoot() / (p->_portrait + ".png"))) << p->_portrait;
  }
  const PlayerControl* last = menu->_chs.back()->GetComponent<PlayerControl>();
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(ids.count(last->_id)) << "the coming-soon entry shares no id with a fighter";
  EXPECT_FALSE(last->_unlocked);
}

// Two looks read apart when their main colours (shirt, trousers, hair) are far apart, or when
// their outline (sex, hair style, build, height) differs clearly.
float Apart(const engine::FighterLook& a, const engine::FighterLook& b) {
  // Adds up the differences of red, green and blue and ignores alpha. Black against white gives 3,
  // equal colours give 0.
  const auto distance = [](const engine::Color& x, const engine::Color& y) {
    return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
  };
  float colours = distance(a._top, b._top) + distance(a._trousers, b._trousers) + distance(a._hair, b._hair);
  // If only one of the two wears a jacket there is no second colour to compare, so a fixed 0.5
  // counts instead. If neither does, the jacket adds nothing.
  if (a._jacket || b._jacket) colours += a._jacket != b._jacket ? 0.5f : distance(a._jacketColor, b._jacketColor);
  // Height counts double, so a difference of 0.1 adds 0.2. Sex and hair style together reach only
  // 0.8, below the 1.2 the test asks for, so such a pair still needs more than 0.4 from build,
  // height or colours.
  float outline = (a._sex != b._sex ? 0.5f : 0) + (a._hairStyle != b._hairStyle ? 0.3f : 0) +
                  std::abs(a._build - b._build) + 2 * std::abs(a._height - b._height);
  return colours + outline;
}

TEST_F(Roster, EachFighterReadsApartFromTheOthersAndFromTheEnemies) {
  std::vector<std::pair<std::string, engine::FighterLook>> looks;
  for (engine::Object* fighter : Playable()) looks.emplace_back(fighter->GetComponent<PlayerControl>()->_name, LookOf(*fighter));
  // Taken before the enemies are added. The outer loop below stops here while the inner one runs
  // to the end, so fighters are compared with each other and with the enemies, but the two enemies
  // are not compared with one another.
  const std::size_t playable = looks.size();
  for (const char* enemy : {"fighters/EnemyThug", "fighters/EnemyPunkGirl"}) {
    engine::Object* o = resources.Instantiate(scenes.Active(), enemy);
    looks.emplace_back(enemy, LookOf(*o));
  }
  for (std::size_t i = 0; i < playable; ++i)
    for (std::size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GT(Apart(looks[i].second, looks[j].second), 1.2f) << looks[i].first << " and " << looks[j].first;
}

TEST_F(Roster, PortraitsShowEachFightersFace) {
  constexpr int kSize = 256;
  citrus_test::OffscreenView view(kSize, kSize);
  if (!view) {
    if (citrus_test::OffscreenView::Required()) FAIL() << "no OpenGL 3.3 context: " << view.failure;
    GTEST_SKIP() << "no OpenGL 3.3 context (" << view.failure << ")";
  }
  const char* folder = std::getenv("CITRUS_WRITE_PORTRAITS");
  for (std::size_t i = 0; i + 1 < menu->_characters.size(); ++i) {
    // Each fighter gets a scene of its own, so no earlier fighter or light can appear in the
    // picture.
    engine::Scene scene{runtime};
    engine::PrepareGameScene(scene);
    {
      engine::Scene::ConstructionScope building(scene);
      engine::Object* sun = scene.CreateObject("Sun");
      sun->SetLocalRotation(engine::QuatFromEulerDegrees({35, -160, 0}));
      sun->AddComponent<engine::DirectionalLight>();
    }
    engine::Object* fighter = resources.Instantiate(scene, menu->_characters[i]);
    // A kinematic body is not pulled down by gravity, so the fighter stays in front of the camera
    // while the frames below run.
    fighter->GetComponent<engine::Rigidbody>()->SetKinematic(true);
    const float height = LookOf(*fighter)._height;
    {
      engine::Scene::ConstructionScope building(scene);
      engine::Object* eye = scene.CreateObject("Camera");
      eye->SetTag("MainCamera");
      // The camera rises with the fighter's height: at a height of 1.1 it stands at about 1.78, so
      // the face stays in the picture for tall and short fighters alike.
      eye->SetLocalPosition({0.12f, 1.62f * height, 1.45f});
      // The camera stands on the positive z side, so it needs about half a turn to look back at
      // the fighter.
      eye->SetLocalRotation(engine::QuatFromEulerDegrees({4, 185, 0}));
      auto* camera = eye->AddComponent<engine::Camera>();
      // At a distance of 1.45 this narrow angle takes in only about 0.6 units, roughly the head
      // and shoulders.
      camera->_fieldOfView = 24;
      camera->_background = engine::Color(0.17f, 0.11f, 0.27f, 1);
    }
    for (int frame = 0; frame < 20; ++frame) runtime.Frame(scene, 1.0 / 60);
    view.target->Bind();
    view.renderer->RenderScene(scene, kSize, kSize);
    const engine::PixelBuffer pixels = view.renderer->ReadPixels(kSize, kSize);
    const PlayerControl* p = fighter->GetComponent<PlayerControl>();
    if (folder) {
      // Only the last part of the portrait's path is used, so the pictures land directly in the
      // given folder.
      EXPECT_TRUE(engine::Renderer::SavePng(pixels, std::string(folder) + "/" +
                                                        std::filesystem::path(p->_portrait).filename().string() + ".png"));
    }
    // The face fills the middle: the skin colour is there.
    const engine::Color skin = LookOf(*fighter)._skin;
    int skinPixels = 0;
    // Looks at each second pixel of the middle half, 64 by 64 or 4096 samples. The 200 asked for
    // below are about one in twenty.
    for (int y = kSize / 4; y < kSize * 3 / 4; y += 2)
      for (int x = kSize / 4; x < kSize * 3 / 4; x += 2) {
        const auto c = pixels.At(x, y);
        const float d = std::abs(c[0] / 255.0f - skin.r) + std::abs(c[1] / 255.0f - skin.g) +
                        std::abs(c[2] / 255.0f - skin.b);
        // The summed difference may reach 0.25, which leaves room for light and shade on the skin.
        skinPixels += d < 0.25f;
      }
    EXPECT_GT(skinPixels, 200) << p->_name;
  }
}

}  // namespace
