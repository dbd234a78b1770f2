// The display laid out on every screen the game runs on: from 640x360 to 3840x2160 and from 4:3
// to 21:9 the top row's panels stay apart and on screen, the pop-up labels keep clear of them,
// and no text is drawn smaller than a person can read.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const UiRect& r) {
  return "(" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + ")-(" + std::to_string(int(r.max.x)) +
         "," + std::to_string(int(r.max.y)) + ")";
}

}  // namespace

TEST(HudLayout, ReadableAndApartOnEveryScreen) {
  Runtime runtime;
  Scene scene(runtime);
  Resources resources(CITRUS_CONTENT_DIR);
  Object* hud = resources.Instantiate(scene, "ui/HUD");
  ASSERT_NE(hud, nullptr);
  Canvas* canvas = hud->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  auto rect = [&](const char* path) {
    Object* o = hud->FindChild(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<RectTransform>()->ComputeRect() : UiRect{};
  };
  // The panels of the top row and the labels that pop up over the street.
  const char* const topRow[] = {"PlayerStatus/PortraitFrame", "PlayerStatus/PlayerName", "PlayerStatus/HealthBarBack",
                                "Oranges",                    "LevelStatus/LevelName",   "LevelStatus/LevelDifficulty",
                                "LevelStatus/LevelProgressBarBack", "EnemyStatus/EnemyName",
                                "EnemyStatus/EnemyHealthBarBack"};
  const char* const popUps[] = {"HitText0", "HitText1", "InfoText0", "InfoText1"};
  const Vec2 screens[] = {{640, 360},   {640, 480},   {800, 600},   {1024, 768}, {1280, 720},
                          {1920, 1080}, {2560, 1080}, {3440, 1440}, {2560, 1600}, {3840, 2160}};
  for (const Vec2 screen : screens) {
    SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
    canvas->SetScreenSize(screen);
    const UiRect whole{Vec2(0), screen};
    std::vector<std::pair<std::string, UiRect>> placed;
    for (const char* path : topRow) placed.emplace_back(path, rect(path));
    for (const auto& [name, r] : placed) {
      EXPECT_GE(r.min.x, 0) << name << " " << Describe(r);
      EXPECT_LE(r.max.x, screen.x) << name << " " << Describe(r);
      EXPECT_LE(r.max.y, screen.y) << name << " " << Describe(r);
    }
    // Panels of different groups never cover each other (a group's own parts may touch).
    for (std::size_t i = 0; i < placed.size(); ++i)
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const std::string a = placed[i].first, b = placed[j].first;
        if (a.substr(0, a.find('/')) == b.substr(0, b.find('/'))) continue;
        EXPECT_FALSE(Overlap(placed[i].second, placed[j].second))
            << a << " " << Describe(placed[i].second) << " covers " << b << " " << Describe(placed[j].second);
      }
    for (const char* path : popUps) {
      const UiRect r = rect(path);
      EXPECT_TRUE(Overlap(r, whole) && r.min.x >= 0 && r.max.x <= screen.x) << path << " " << Describe(r);
      for (const auto& [name, panel] : placed)
        EXPECT_FALSE(Overlap(r, panel)) << path << " " << Describe(r) << " over " << name << " " << Describe(panel);
    }
    for (Text* text : hud->GetComponentsInChildren<Text>(true))
      EXPECT_GE(text->FontSize() * canvas->ScaleFactor(), 12.0f) << text->GetObject().Name() << " too small to read";
  }
}
