// The command line: options reach the app, mistakes stop it with a message.
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AppOptions, HeadlessRunOptions) {
  const auto parsed =
      ParseAppOptions({"--headless", "--scene", "Example", "--frames", "600", "--until-end", "--seed", "42", "--dt", "1/60"});
  // The remaining checks read parsed.options, which mean nothing after a refusal, so the test ends
  // here and prints the parser's own reason.
  ASSERT_FALSE(parsed.exit) << parsed.message;
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.scene, "Example");
  EXPECT_EQ(parsed.options.frames, 600);
  EXPECT_TRUE(parsed.options.untilEnd);
  // The command line does not name this switch, so it shows that an option left out keeps its
  // default instead of being set along with its neighbours.
  EXPECT_FALSE(parsed.options.printSave);
  EXPECT_EQ(parsed.options.seed, 42u);
  // The text "1/60" is divided as a fraction, not read as a number that stops at the slash, which
  // would give 1.
  EXPECT_DOUBLE_EQ(parsed.options.frameTime, 1.0 / 60);
}

TEST(AppOptions, MistakesStopWithAMessage) {
  // One refused command line, with a fragment its message must contain. Matching a fragment leaves
  // the rest of the sentence free to change.
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The first large frame count is one above the biggest signed 64-bit value, so it catches a
  // limit that is off by one or wraps. The second does not fit 64 bits at all. The missing
  // screenshot folder is reported by the parser itself, before a frame has run.
  const Case cases[] = {
      {{"--bogus"}, "bogus"},
      {{"--dt", "0"}, "--dt"},
      {{"--dt", "1/0"}, "--dt"},
      {{"--dt", "fast"}, "--dt"},
      {{"--seed", "-3"}, "--seed"},
      {{"--frames", "-1"}, "frames"},
      {{"--frames", "9223372036854775808"}, "at most 9223372036854775807"},  // once read as "run forever"
      {{"--frames", "99999999999999999999999"}, "at most 9223372036854775807"},
      {{"--data-dir", ""}, "--data-dir wants a folder"},  // once meant the home folder
      {{"--screenshot", "/nonexistent-dir/x.png"}, "does not exist"},
      {{"--screenshot", "shot.jpg"}, ".png"},
      {{"--scene", "../etc/passwd"}, "scene name"},
      {{"--log-level", "loud"}, "log-level"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAppOptions(c.args);
    // EXPECT lets the loop carry on, so one wrong row does not hide the others. The exit flag
    // alone does not prove an error, because --help and --version set it too; the non-zero code
    // does.
    EXPECT_TRUE(parsed.exit) << c.args[0];
    EXPECT_NE(parsed.exitCode, 0) << c.args[0];
    EXPECT_NE(parsed.message.find(c.mentions), std::string::npos) << parsed.message;
  }
}

TEST(AppOptions, OutOfRangeNumbersAreRefusedInPlainWords) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // The rows cover text that is no whole number, values below the minimum and values above the
  // maximum, each with its own wording. "1e3" is refused for its form alone: 1000 lies inside the
  // accepted heights. Changing a limit or a unit in the parser means changing the sentence here.
  const Case cases[] = {
      {{"--frames", "-1"}, "--frames: wants at least 0 frames (0 runs until quit), not \"-1\""},
      {{"--frames", "many"}, "--frames: wants a whole number of frames (0 runs until quit), not \"many\""},
      {{"--frames", "99999999999999999999"}, "wants at most 9223372036854775807 frames, not \"99999999999999999999\""},
      {{"--width", "10"}, "--width: wants at least 320 pixels, not \"10\""},
      {{"--height", "1e3"}, "--height: wants a whole number of pixels, not \"1e3\""},
      {{"--height", "5000"}, "--height: wants at most 4320 pixels, not \"5000\""},
      {{"--fps", "5"}, "--fps: wants at least 10 frames per second, not \"5\""},
      {{"--log-level", "loud"}, "--log-level: wants debug, info, warn, error or off, not \"loud\""},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseAppOptions(c.args);
    EXPECT_TRUE(parsed.exit) << c.args[1];
    EXPECT_NE(parsed.message.find(c.says), std::string::npos) << parsed.message;
    // std::to_string on a double would turn a bound of 320 into "320.000000", which is what this
    // looks for.
    EXPECT_EQ(parsed.message.find(".000000"), std::string::npos) << "bounds printed as doubles: " << parsed.message;
    EXPECT_LT(parsed.message.size(), 200u) << parsed.message;
  }
  // The accepting side of the limits. Zero frames is exactly the minimum named in the message
  // above, so that bound is inclusive, and a height of 240 passes where 5000 is refused.
  const auto widest = ParseAppOptions({"--width", "7680", "--height", "240", "--frames", "0", "--fps", "1000"});
  EXPECT_FALSE(widest.exit) << widest.message;
}

TEST(AppOptions, HelpListsTheOptionsAndExitsCleanly) {
  // Help stops the run through the same exit flag as a mistake, so the caller has to use exitCode
  // to tell the two apart.
  const auto parsed = ParseAppOptions({"--help"});
  EXPECT_TRUE(parsed.exit);
  EXPECT_EQ(parsed.exitCode, 0);
  for (const char* option : {"--headless", "--data-dir", "--screenshot", "--frames", "--seed", "--dt", "--version",
                             "~/.local/state/citrus-brawl/citrus-brawl.log"})
    EXPECT_NE(parsed.message.find(option), std::string::npos) << option;
}

TEST(FrameTime, Forms) {
  EXPECT_DOUBLE_EQ(*ParseFrameTime("0.02"), 0.02);
  EXPECT_DOUBLE_EQ(*ParseFrameTime("1/30"), 1.0 / 30);
  // "2" is a well-formed number refused for its size: steps up to 1/30 pass above, two seconds
  // does not. The next line is refused for the letter left over after a valid fraction.
  EXPECT_FALSE(ParseFrameTime("2"));
  EXPECT_FALSE(ParseFrameTime("1/60x"));
}

TEST(AppOptions, TheGamesOptionsReachTheGameOrStopWithAMessage) {
  const auto parsed = ParseAppOptions({"--level", "24", "--difficulty", "Hard", "--fighter", "2", "--report", "r.json", "--bot"});
  ASSERT_FALSE(parsed.exit) << parsed.message;
  EXPECT_TRUE(parsed.options.game.bot);
  EXPECT_FALSE(ParseAppOptions({"--level", "2"}).options.game.bot);
  EXPECT_EQ(parsed.options.game.level, 24);
  // "Hard" went in, so the parser lowers the case before it stores the name, and later comparisons
  // can rely on lower case.
  EXPECT_EQ(parsed.options.game.difficulty, "hard");
  // The fighter stays text in the options even though "-1" and "ace" are refused below.
  EXPECT_EQ(parsed.options.game.fighter, "2");
  EXPECT_EQ(parsed.options.game.reportPath, "r.json");
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Level 24 was accepted above, so 25 is the first value past the upper end and 0 the one just
  // below the lowest level.
  const Case cases[] = {
      {{"--level", "0"}, "--level"},
      {{"--level", "25"}, "--level"},
      {{"--level", "one"}, "--level"},
      {{"--difficulty", "brutal"}, "--difficulty"},
      {{"--fighter", "-1"}, "--fighter"},
      {{"--fighter", "ace"}, "--fighter"},
      {{"--report", "/nonexistent-dir/r.json"}, "does not exist"},
  };
  for (const auto& c : cases) {
    const auto bad = ParseAppOptions(c.args);
    EXPECT_TRUE(bad.exit) << c.args[0] << " " << c.args[1];
    EXPECT_NE(bad.exitCode, 0) << c.args[0];
    EXPECT_NE(bad.message.find(c.mentions), std::string::npos) << bad.message;
  }
}
