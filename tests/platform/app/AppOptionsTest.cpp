// The command line: options reach the app, mistakes stop it with a message.
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AppOptions, HeadlessRunOptions) {
  const auto parsed =
      ParseAppOptions({"--headless", "--scene", "Example", "--frames", "600", "--until-end", "--seed", "42", "--dt", "1/60"});
  ASSERT_FALSE(parsed.exit) << parsed.message;
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.scene, "Example");
  EXPECT_EQ(parsed.options.frames, 600);
  EXPECT_TRUE(parsed.options.untilEnd);
  EXPECT_FALSE(parsed.options.printSave);
  EXPECT_EQ(parsed.options.seed, 42u);
  EXPECT_DOUBLE_EQ(parsed.options.frameTime, 1.0 / 60);
}

TEST(AppOptions, MistakesStopWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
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
    EXPECT_TRUE(parsed.exit) << c.args[0];
    EXPECT_NE(parsed.exitCode, 0) << c.args[0];
    EXPECT_NE(parsed.message.find(c.mentions), std::string::npos) << parsed.message;
  }
}

TEST(AppOptions, HelpListsTheOptionsAndExitsCleanly) {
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
  EXPECT_FALSE(ParseFrameTime("2"));
  EXPECT_FALSE(ParseFrameTime("1/60x"));
}
