// The example street as the game runs it: built from its scene file, driven by each kind of
// control, and run end to end by the game binary (headless, and in a window for a screenshot).
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Loads the example scene afresh for each test. Members are built in the order written and
// destroyed in reverse: scenes needs runtime and resources to exist first, and it goes away while
// the controls that runtime points to are still alive.
struct ExampleStreet : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};

  void SetUp() override {
    // The controls, the frame hook and the scene setup are all in place before LoadScene below, so
    // the scene finds them from its first moment. Keep the load last.
    runtime.Provide(&controls);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    controls.SetScreenSize(1280, 720);
    ASSERT_TRUE(scenes.LoadScene("Example"));
  }
  // Advances by a fixed step instead of the wall clock, so 30 frames are half a second of game
  // time on a fast or a slow machine.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) scenes.RunFrame(1.0 / 60);
  }
  float WalkerZ() { return scenes.Active().Find("Walker")->Position().z; }
};

}  // namespace

TEST_F(ExampleStreet, EveryKindOfControlWalksTheTestObject) {
  // One way to steer, as a pair of actions: press holds the direction and release must undo it
  // completely, since the next source starts from the same controls.
  struct Source {
    const char* name;
    std::function<void(VirtualControls&)> press, release;
  };
  // Read from the live layout after SetUp has set the screen size, so the touches land on the
  // stick wherever the layout puts it.
  const Vec2 stick = controls.OnScreen().Stick().RestCenter();
  const float reach = controls.OnScreen().Stick().Radius();
  const Source sources[] = {
      {"keyboard", [](VirtualControls& c) { c.HandleInput(InputEvent::Keyboard(KeyCodes::RightArrow, true)); },
       [](VirtualControls& c) { c.HandleInput(InputEvent::Keyboard(KeyCodes::RightArrow, false)); }},
      {"on-screen stick",
       [&](VirtualControls& c) {
         // Finger 7 lands on the stick's centre and is then dragged one full radius to the right.
         // The down, move and up events must carry the same finger number to count as one touch.
         c.HandleInput(InputEvent::Finger(InputEventType::PointerDown, 7, stick));
         c.HandleInput(InputEvent::Finger(InputEventType::PointerMove, 7, stick + Vec2(reach, 0)));
       },
       [&](VirtualControls& c) { c.HandleInput(InputEvent::Finger(InputEventType::PointerUp, 7, stick + Vec2(reach, 0))); }},
      {"gamepad",
       [](VirtualControls& c) {
         // The pad is announced before its axis moves. Its release is a disconnection with the
         // axis still at 1, so this row also shows that a pad that vanishes does not leave the
         // figure walking.
         c.HandleInput(InputEvent::PadConnection(3, true));
         c.HandleInput(InputEvent::PadAxis(3, GamepadAxis::LeftX, 1));
       },
       [](VirtualControls& c) { c.HandleInput(InputEvent::PadConnection(3, false)); }},
      {"script", [](VirtualControls& c) { c.Script().SetAxis("Keyboard Left-Right", 1); },
       [](VirtualControls& c) { c.Script().SetAxis("Keyboard Left-Right", 0); }},
  };
  Run(30);  // settle on the street
  for (const Source& s : sources) {
    // The figure is not put back between sources, so each one is measured from where the last left
    // it.
    const float before = WalkerZ();
    s.press(controls);
    Run(30);
    s.release(controls);
    // Ten frames for the figure to come to a halt before its resting place is noted; without them
    // the slowing down would count as walking on.
    Run(10);
    // The difference keeps its sign, so a source that walks the figure the wrong way fails as
    // surely as one that does nothing.
    EXPECT_GT(WalkerZ() - before, 1.0f) << s.name << " did not walk the figure towards growing z";
    const float stopped = WalkerZ();
    Run(20);
    EXPECT_NEAR(WalkerZ(), stopped, 0.05f) << s.name << " kept walking after release";
  }
}

TEST_F(ExampleStreet, CratesLandOnTheStreetAndStay) {
  // Five seconds of game time, for the crates to fall and come to rest.
  Run(300);
  for (int i = 1; i <= 5; ++i) {
    const Object* crate = scenes.Active().Find("Crate " + std::to_string(i));
    ASSERT_NE(crate, nullptr);
    // A crate below 0.2 has sunk into the street or dropped through it, and one above 2.5 has not
    // come down. Only the height is checked, so a crate may slide or tip.
    EXPECT_GT(crate->Position().y, 0.2f) << crate->Name();
    EXPECT_LT(crate->Position().y, 2.5f) << crate->Name();
  }
}

namespace {

// Runs the game binary with a scratch data folder; returns its exit status and output.
int RunGame(const std::string& args, std::string& output, const std::string& environment = "") {
  // One folder per test: ctest runs these side by side.
  const std::string dataDir =
      ::testing::TempDir() + "citrus-app-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The folder is created if needed but not emptied, so a test that runs the game twice gives both
  // runs the same data.
  std::filesystem::create_directories(dataDir);
  // The environment text goes in front of the binary, so it can be an env command that changes
  // variables for the game alone. Error output is folded into the normal output, so the tests need
  // not care which stream carries a message.
  const std::string command =
      environment + " " + std::string(CITRUS_GAME_BINARY) + " --data-dir " + dataDir + " " + args + " 2>&1";
  return citrus_test::RunCommand(command, output);
}

}  // namespace

TEST(GameBinary, HeadlessRunReportsWhatHappened) {
  std::string output;
  ASSERT_EQ(RunGame("--headless --scene Example --frames 600 --seed 3 --dt 1/60", output), 0) << output;
  EXPECT_NE(output.find("Crate 1 hit Street"), std::string::npos) << output;
  // 600 frames of 1/60 s make the 10.00 s, so the step given on the command line is the one the
  // game clock used.
  EXPECT_NE(output.find("ran 600 frames (10.00 s of game time)"), std::string::npos) << output;
}

TEST(GameBinary, BadCommandLinesAndMissingScenesFailClearly) {
  std::string output;
  EXPECT_NE(RunGame("--headless --no-such-option", output), 0);
  EXPECT_NE(output.find("--no-such-option"), std::string::npos) << output;
  output.clear();
  // The name is well formed, unlike the path refused in the option tests, so the failure has to
  // come from looking for the scene.
  EXPECT_NE(RunGame("--headless --scene NoSuchScene --frames 1", output), 0);
  EXPECT_NE(output.find("NoSuchScene"), std::string::npos) << output;
}

TEST(GameBinary, ScreenshotOfTheExampleShowsTheStreetAndItsText) {
  const std::string shot = ::testing::TempDir() + "citrus-example.png";
  // A picture left by an earlier run would satisfy the exists check below even if this run wrote
  // nothing.
  std::filesystem::remove(shot);
  std::string output;
  const int status = RunGame("--headless --scene Example --frames 90 --screenshot " + shot, output);
  // Without a graphics context the run cannot draw, which is a skip on an ordinary machine. Where
  // CITRUS_REQUIRE_GL is set the same failure falls through to the assertion.
  if (status != 0 && std::getenv("CITRUS_REQUIRE_GL") == nullptr) GTEST_SKIP() << "no GL here: " << output;
  ASSERT_EQ(status, 0) << output;
  ASSERT_TRUE(std::filesystem::exists(shot)) << output;
  // A PNG of a busy street is far larger than a flat colour would compress to.
  EXPECT_GT(std::filesystem::file_size(shot), 40000u);
  std::ifstream in(shot, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with one non-text byte followed by these three letters, hence the offset of
  // 1. The zeroed buffer makes a file that is too short fail here as well.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(GameBinary, AWindowWithNoDisplayStopsWithAMessageUnlessOffscreenWasAskedFor) {
  std::string output;
  const std::string noScreen = "--scene Example --frames 3";
  // The variables are removed for the game only, so the test works on a desktop too. The log is
  // off, so the message has to reach the user by another way, and the exact status 1 tells a
  // deliberate stop from a crash.
  EXPECT_EQ(RunGame(noScreen + " --log-level off", output, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"), 1)
      << output;
  EXPECT_NE(output.find("there is no display"), std::string::npos) << output;
  EXPECT_NE(output.find("--headless"), std::string::npos) << "it says what to do instead: " << output;
  output.clear();
  const int status = RunGame(noScreen, output, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen");
  if (status != 0 && std::getenv("CITRUS_REQUIRE_GL") == nullptr) GTEST_SKIP() << "no GL here: " << output;
  EXPECT_EQ(status, 0) << "the off-screen driver on purpose runs: " << output;
}

TEST(GameBinary, TouchControlsAreDrawnWhenAskedFor) {
  // The same seeded frames twice, with and without the flag; the stick sits bottom left.
  struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
  };
  // Returns an empty string on success and the reason otherwise. The flags choose the file name
  // too, so the second picture does not overwrite the first.
  auto take = [](const std::string& flags, Shot& shot) {
    const std::string path = ::testing::TempDir() + "citrus-touch" + (flags.empty() ? "-off" : "-on") + ".png";
    std::string output;
    const int status = RunGame("--headless --scene Example --frames 20 --seed 5 --screenshot " + path + " " + flags, output);
    if (status != 0) return output;
    int channels = 0;
    // The last argument asks for three channels whatever the file holds, so the sizes and offsets
    // below use 3 and not the reported channel count.
    unsigned char* pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!pixels) return std::string("unreadable screenshot");
    shot.rgb.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * shot.height * 3);
    stbi_image_free(pixels);
    return std::string();
  };
  Shot plain, touch;
  // Both results are joined, so the text is empty only if both runs succeeded.
  std::string failure = take("", plain) + take("--touch-controls", touch);
  if (!failure.empty() && std::getenv("CITRUS_REQUIRE_GL") == nullptr) GTEST_SKIP() << "no GL here: " << failure;
  ASSERT_TRUE(failure.empty()) << failure;
  // Equal sizes let one index address the same pixel in both pictures.
  ASSERT_EQ(plain.rgb.size(), touch.rgb.size());
  // Counts the pixels that differ inside a rectangle whose right and bottom edges are excluded.
  auto changed = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * plain.width + x) * 3;
        // Adds 1 when the red and green differences together exceed 40: 30 and 15 count, 20 and 20
        // do not. This passes over small shading differences between the runs.
        n += std::abs(plain.rgb[i] - touch.rgb[i]) + std::abs(plain.rgb[i + 1] - touch.rgb[i + 1]) > 40;
      }
    return n;
  };
  const int w = plain.width, h = plain.height;
  // The lower half of the left third. In a picture 1280 by 720 that is x from 0 to 425 and y from
  // 360 to 719, and the buttons' area below starts at x 853.
  EXPECT_GT(changed(0, h / 2, w / 3, h), 2000) << "no on-screen stick with --touch-controls";
  EXPECT_GT(changed(2 * w / 3, h / 2, w, h), 2000) << "no on-screen buttons with --touch-controls";
}

TEST(GameBinary, FullscreenFillsTheScreenWithoutAWindowManager) {
  // ./check runs the tests on a bare virtual display: no window manager resizes anything.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string path = ::testing::TempDir() + "citrus-fullscreen.png";
  std::filesystem::remove(path);
  std::string output;
  // There is no --headless here, so a real window opens. The requested 800 by 600 is deliberately
  // small: a picture of that size would mean fullscreen had no effect.
  ASSERT_EQ(RunGame("--scene Example --fullscreen --width 800 --height 600 --frames 5 --screenshot " + path, output), 0)
      << output;
  int width = 0, height = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
  ASSERT_NE(pixels, nullptr) << output;
  EXPECT_GT(width, 800) << "the screen's size, not the window's";
  EXPECT_GT(height, 600);
  // The far corner (top right) is drawn, not left black outside a window that never grew.
  int black = 0;
  // Row 0 is the top of the picture, so this walks the 40 by 40 block in the top-right corner,
  // 1600 pixels in all.
  for (int y = 0; y < 40; ++y)
    for (int x = width - 40; x < width; ++x) {
      const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
      // Near-black counts as black: 9, 9 and 9 add up to 27 and are counted, 10, 10 and 10 are
      // not. Up to 99 such pixels are tolerated as part of the scene.
      black += p[0] + p[1] + p[2] < 30;
    }
  stbi_image_free(pixels);
  EXPECT_LT(black, 100) << "the top-right corner is black: the picture was cropped";
}
