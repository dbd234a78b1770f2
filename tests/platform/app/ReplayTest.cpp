// Replays: the file keeps everything a run needs, broken files are refused with the reason,
// the recorded controls drive the game exactly as the devices did, and a replay that no
// longer matches the build says where it parts.
#include "platform/app/Replay.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "support/RunCommand.h"
#include "support/ScratchPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

// Checks replays at three levels. In-process tests build a Street, note its controls and a state
// checksum after each frame with Run, and feed those controls to a second Street with PlayBack, so
// equal checksums show that controls and frame times alone reproduce a run. File tests save a
// replay, load it again or spoil its JSON, and look for the reason in the error. The GameReplay
// tests start the game binary through RunGame and judge it by exit status, printed text and report
// files.
std::filesystem::path Scratch(const std::string& name) { return citrus_test::ScratchPath("", name); }

// The temporary stream closes at the end of the statement, so the text is on disk before a caller
// loads the file or starts the game on it.
void WriteFile(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// The example street with its walker, driven by whatever sets the controls each frame.
struct Street {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  VirtualControls controls;
  // Takes the runtime and resources declared above it: members are built in declaration order and
  // destroyed in reverse, so both must stay above this line.
  SceneManager scenes{runtime, resources};
  // Called once per frame from BeforeFrame; while it is empty the street runs with no input.
  std::function<void(std::int64_t frame)> input;

  Street() {
    runtime.Provide(&controls);
    // The count is read before BeginFrame, and input runs after it, so that events or an
    // overridden frame land in the frame just begun. The lambda holds this, so a Street must stay
    // where it was built.
    runtime.BeforeFrame = [this] {
      const std::int64_t frame = controls.FrameCount();
      controls.BeginFrame();
      if (input) input(frame);
    };
    // Has to be installed before Run or PlayBack loads the scene, or the setup would not be in
    // place for that load.
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    controls.SetScreenSize(1280, 720);
  }
  // Frame times of a window: uneven, as measured.
  static double FrameTime(std::int64_t frame) { return frame % 7 == 3 ? 0.031 : 1.0 / 60 + (frame % 3) * 0.0007; }

  // Entry i holds the time given to frame i and the controls and checksum read after it ran. The
  // format selects which kind of checksum is taken, so both sides of a comparison must use the
  // same one.
  std::vector<ReplayFrame> Run(int frames, int format = Replay::kFormat) {
    EXPECT_TRUE(scenes.LoadScene("Example"));
    std::vector<ReplayFrame> recorded;
    for (int i = 0; i < frames; ++i) {
      const double dt = FrameTime(i);
      scenes.RunFrame(dt);
      recorded.push_back({dt, controls.CurrentFrame(), StateChecksum(scenes.Active(), runtime, format)});
    }
    return recorded;
  }
  // Mirrors Run, but takes each frame time from the recording instead of FrameTime, since a
  // different step would change the simulation even with equal controls.
  std::vector<ReplayFrame> PlayBack(const std::vector<ReplayFrame>& frames, int format = Replay::kFormat) {
    EXPECT_TRUE(scenes.LoadScene("Example"));
    std::vector<ReplayFrame> played;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Replaced before each frame with i held by value. The frame number passed in is ignored:
      // the position in the recording decides which controls apply.
      input = [&, i](std::int64_t) { controls.OverrideFrame(frames[i]._controls); };
      scenes.RunFrame(frames[i]._dt);
      played.push_back({frames[i]._dt, controls.CurrentFrame(), StateChecksum(scenes.Active(), runtime, format)});
    }
    return played;
  }
};

// Walks right and hops, from the keyboard and a gamepad stick, the way a player would.
void PlayerInput(VirtualControls& controls, std::int64_t frame) {
  // Events are sent only when something changes. The arrow goes down at 20 and up at 70, so it is
  // held for frames 20 to 69, and the hop key for frames 50 and 51.
  if (frame == 20) controls.HandleInput(InputEvent::Keyboard(KeyCodes::RightArrow, true));
  if (frame == 50) controls.HandleInput(InputEvent::Keyboard(KeyCodes::Space, true));
  if (frame == 52) controls.HandleInput(InputEvent::Keyboard(KeyCodes::Space, false));
  if (frame == 70) controls.HandleInput(InputEvent::Keyboard(KeyCodes::RightArrow, false));
  // The pad is connected one frame before its stick moves. The stick is never released, so it
  // still counts at frame 100, where a test looks at it; a negative LeftY reads there as a
  // positive UpDown.
  if (frame == 80) controls.HandleInput(InputEvent::PadConnection(2, true));
  if (frame == 81) controls.HandleInput(InputEvent::PadAxis(2, GamepadAxis::LeftY, -0.6f));
}

// Runs the game binary with a scratch data folder; returns its exit status and output.
int RunGame(const std::string& args, std::string& output) {
  const std::filesystem::path dataDir = Scratch("data");
  std::filesystem::create_directories(dataDir);
  // Standard error is folded into the output, so the tests can search for a message whichever
  // stream it was written to.
  const std::string command = std::string(CITRUS_GAME_BINARY) + " --data-dir " + dataDir.string() + " " + args + " 2>&1";
  return citrus_test::RunCommand(command, output);
}

}  // namespace

TEST(Replay, RecordedControlsPlayBackToTheSameStateEveryFrame) {
  std::vector<ReplayFrame> recorded;
  {
    Street street;
    street.input = [&](std::int64_t frame) { PlayerInput(street.controls, frame); };
    recorded = street.Run(140);
  }
  // Guards the comparison below: if no input had reached the recording, two idle streets would
  // agree and prove nothing. Frame 30 lies inside the walk of frames 20 to 69.
  ASSERT_TRUE(recorded[30]._controls.Held(Key::RightArrow));
  ASSERT_GT(recorded[100]._controls._axes.Get(Axis::UpDown), 0.5f);  // stick pushed up
  Street again;  // no devices at all: only the recording
  const auto played = again.PlayBack(recorded);
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // Controls are compared before the checksum, so a failure tells whether the input was played
    // back wrongly or the same input led to another state.
    ASSERT_EQ(played[i]._controls, recorded[i]._controls) << "frame " << i;
    ASSERT_EQ(played[i]._checksum, recorded[i]._checksum) << "frame " << i;
  }
  // The walker moved, so the checksums followed the game rather than standing still.
  EXPECT_NE(recorded[19]._checksum, recorded[69]._checksum);
}

// Both checksums: the present one and the older format's, with which older files are checked.
TEST(Replay, AChangedControlMakesTheStatePartFromThatFrameOn) {
  for (const int format : {Replay::kFormat, Replay::kOldestFormat}) {
    SCOPED_TRACE("format " + std::to_string(format));
    std::vector<ReplayFrame> recorded;
    {
      Street street;
      street.input = [&](std::int64_t frame) { PlayerInput(street.controls, frame); };
      recorded = street.Run(90, format);
    }
    auto altered = recorded;
    // Only the axis is zeroed; the recorded held keys stay as they were. Frame 40 lies well inside
    // the walk, so the value differs from the recorded one.
    altered[40]._controls._axes.Set(Axis::LeftRight, 0);  // one frame of the walk left out
    Street again;
    const auto played = again.PlayBack(altered, format);
    // Up to here both runs had the same controls and times, so an earlier difference would come
    // from something other than the altered frame.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(played[i]._checksum, recorded[i]._checksum) << "frame " << i;
    int parted = -1;
    // Stops at the first differing frame. If none differs, parted stays -1 and the lower bound
    // below fails.
    for (int i = 40; i < 90 && parted < 0; ++i)
      if (played[i]._checksum != recorded[i]._checksum) parted = i;
    EXPECT_GE(parted, 40);
    EXPECT_LE(parted, 42);  // the walker's speed is set in the frame; its pose shows after the next step
  }
}

TEST(Replay, FileKeepsEverythingExactly) {
  Replay replay;
  replay._build = "0.1.0+abc";
  replay._content = "0123456789abcdef";
  // The largest 64-bit unsigned value: it would not survive a detour through a double or a signed
  // integer.
  replay._seed = 18446744073709551615ull;
  replay._scene = "Level";
  replay._width = 1600;
  replay._height = 900;
  replay._options = {{"level", "3"}, {"difficulty", "2"}};
  replay._progress = {{"Oranges", 120}, {"Volume", 0.35f}};
  ControlFrame held;
  held.SetHeld(Key::Z, true);
  held.SetHeld(Key::Escape, true);
  held._axes.Set(Axis::LeftRight, -0.123456789f);
  // The second checksum is the largest 32-bit value and its frame is the only one marked
  // unfocused, so a dropped or defaulted focus flag shows.
  replay._frames = {{1.0 / 60, {}, 7}, {0.0173419876543, held, 4294967295u, false}, {2.5, {}, 0}};  // a stalled window
  replay._format = Replay::kOldestFormat;  // an older file keeps its format (its checksums' kind)
  const auto file = Scratch("replay.json");
  replay.Save(file);
  const Replay loaded = Replay::Load(file);
  EXPECT_EQ(loaded._format, Replay::kOldestFormat);
  EXPECT_EQ(loaded._build, replay._build);
  EXPECT_EQ(loaded._content, replay._content);
  EXPECT_EQ(loaded._seed, replay._seed);
  EXPECT_EQ(loaded._scene, replay._scene);
  EXPECT_EQ(loaded._width, 1600);
  EXPECT_EQ(loaded._height, 900);
  EXPECT_EQ(loaded._options, replay._options);
  EXPECT_EQ(loaded._progress, replay._progress);
  ASSERT_EQ(loaded._frames.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded._frames[i]._dt, replay._frames[i]._dt);  // bit for bit: the game clock depends on it
    EXPECT_EQ(loaded._frames[i]._controls, replay._frames[i]._controls);
    EXPECT_EQ(loaded._frames[i]._checksum, replay._frames[i]._checksum);
    EXPECT_EQ(loaded._frames[i]._focused, replay._frames[i]._focused);
  }
}

TEST(Replay, BrokenFilesAreRefusedWithTheReason) {
  Replay good;
  good._scene = "Level";
  good._frames = {{1.0 / 60, {}, 1}, {1.0 / 60, {}, 2}};
  const auto file = Scratch("replay.json");
  good.Save(file);
  std::ifstream in(file);
  // Parsed from a file that Save wrote, so each case starts from a valid replay and differs from
  // it by one change.
  const auto base = nlohmann::json::parse(in);
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* expected;
  };
  // Each text is the part of the message that tells this fault from the others. Frames are named
  // counting from 0, so the negative time put in dt[1] must be reported as frame 1, the second
  // one.
  const Case cases[] = {
      {"newer format", [](auto& j) { j["replay"] = Replay::kFormat + 1; }, "formats 1 to"},
      {"no such format", [](auto& j) { j["replay"] = 0; }, "format 0"},
      {"not a replay", [](auto& j) { j.erase("replay"); }, "not a replay"},
      {"lists differ", [](auto& j) { j["frames"]["dt"].push_back(0.02); }, "different lengths"},
      {"negative time", [](auto& j) { j["frames"]["dt"][1] = -1; }, "frame 1"},
      {"missing seed", [](auto& j) { j.erase("seed"); }, "damaged"},
      {"scene as a path", [](auto& j) { j["scene"] = "../../etc/passwd"; }, "not a scene name"},
      {"text progress", [](auto& j) { j["progress"]["Oranges"] = "many"; }, "Oranges"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one case's damage does not carry over to the next.
    nlohmann::json spoiled = base;
    c.spoil(spoiled);
    WriteFile(file, spoiled.dump());
    try {
      Replay::Load(file);
      // Reached only when Load did not throw. ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << c.what << ": " << e.what();
    }
  }
  // Cut off in the middle of the object. The JSON library's own exceptions do not derive from
  // std::runtime_error, so Load must report a parse failure as its own kind of error.
  WriteFile(file, "{\"replay\": 1, ");
  EXPECT_THROW(Replay::Load(file), std::runtime_error);
  EXPECT_THROW(Replay::Load(Scratch("missing.json")), std::runtime_error);
}

TEST(Replay, ContentFingerprintFollowsTheFilesButNotTheReplays) {
  const auto root = Scratch("content");
  // Files left from an earlier run would count towards the fingerprint, so the folder starts
  // empty.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "replays");
  WriteFile(root / "scenes" / "A.json", "{}");
  const std::string first = ContentFingerprint(root);
  WriteFile(root / "replays" / "Benchmark.json", "{}");
  EXPECT_EQ(ContentFingerprint(root), first);
  // Still the same empty JSON object, but one byte longer: the fingerprint has to follow the file
  // as written, not its parsed meaning.
  WriteFile(root / "scenes" / "A.json", "{ }");
  EXPECT_NE(ContentFingerprint(root), first);
  EXPECT_NE(BuildFingerprint().find('+'), std::string::npos);
}

TEST(GameReplay, AHeadlessRecordingPlaysBackAndATamperedOneSaysWhereItParts) {
  const auto replay = Scratch("run.json");
  std::string output;
  ASSERT_EQ(RunGame("--headless --scene Example --frames 120 --seed 9 --record " + replay.string(), output), 0) << output;
  output.clear();
  // No scene, frame count or seed is given here; the 120 frames reported below have to come from
  // the recording.
  ASSERT_EQ(RunGame("--headless --replay " + replay.string(), output), 0) << output;
  EXPECT_NE(output.find("ran 120 frames"), std::string::npos) << output;

  std::ifstream in(replay);
  auto json = nlohmann::json::parse(in);
  // Flipping the lowest bit gives a different checksum whatever value was recorded, while the
  // controls stay intact. Only the comparison in frame 57 can fail.
  json["frames"]["checksum"][57] = json["frames"]["checksum"][57].get<std::uint32_t>() ^ 1u;
  json["build"] = "0.0.1+older";
  WriteFile(replay, json.dump());
  output.clear();
  // Status 3 is what the game returns when the state parts from the recording. The other build is
  // named in the output but does not stop the replay from running.
  EXPECT_EQ(RunGame("--headless --replay " + replay.string(), output), 3) << output;
  EXPECT_NE(output.find("build 0.0.1+older"), std::string::npos) << output;
  EXPECT_NE(output.find("in frame 57"), std::string::npos) << output;
  // Frames count from 0, so parting in frame 57 means 58 frames were run, and playback ended there
  // instead of going on to 120.
  EXPECT_NE(output.find("ran 58 frames"), std::string::npos) << output;
}

TEST(GameReplay, AWindowedRecordingPlaysBackHeadlessToTheSameReport) {
  const auto replay = Scratch("window.json");
  const auto stats = Scratch("stats.json");
  const auto windowReport = Scratch("window-report.json"), headlessReport = Scratch("headless-report.json");
  std::string output;
  const int status = RunGame("--level 1 --difficulty hard --frames 60 --record " + replay.string() + " --stats " +
                                 stats.string() + " --report " + windowReport.string(),
                             output);
  // A machine that cannot open a window skips the test. With CITRUS_REQUIRE_GL set the skip is
  // off, and the assertion below turns the same failure into a real one.
  if (status != 0 && std::getenv("CITRUS_REQUIRE_GL") == nullptr) GTEST_SKIP() << "no window here: " << output;
  ASSERT_EQ(status, 0) << output;
  std::ifstream in(stats);
  const auto json = nlohmann::json::parse(in);
  EXPECT_EQ(json.at("frames"), 60);
  EXPECT_GT(json.at("draw_calls").at("mean").get<double>(), 1);
  output.clear();
  // The level, difficulty and seed come from the replay, whatever the command line says.
  ASSERT_EQ(RunGame("--headless --level 2 --seed 4 --replay " + replay.string() + " --report " + headlessReport.string(),
                    output),
            0)
      << output;
  auto text = [](const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
  };
  // Without this, two empty or missing reports would compare equal and the test would pass.
  EXPECT_FALSE(text(windowReport).empty());
  EXPECT_EQ(text(headlessReport), text(windowReport));
}
