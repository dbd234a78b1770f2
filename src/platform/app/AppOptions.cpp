/*
 * Turns the command line into a ParsedOptions in two passes. CLI11 first writes most values
 * straight into result.options and runs the checks tied to single options; --dt and --seed stay
 * text until that has succeeded. The second pass converts those two, then makes the checks that
 * need the disk or compare options with each other. The first failure ends the work with exit, an
 * exit code and a message set, so the options are meant for use only when exit is false.
 */
#include "platform/app/AppOptions.h"

#include "platform/app/BuildInfo.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace engine {

// std::stod stops at the first character it cannot use, so each part must be used up to its last
// character: "1/60" gives 1 / 60 = 0.0167, while "1/60s" is refused because only 2 of the 3
// characters of "60s" were read. A plain "60" parses but falls outside the range. Text with no
// number at all makes std::stod throw, which ends as nullopt too.
std::optional<double> ParseFrameTime(const std::string& text) {
  try {
    std::size_t used = 0;
    double value;
    const auto slash = text.find('/');
    if (slash != std::string::npos) {
      const std::string num = text.substr(0, slash), den = text.substr(slash + 1);
      const double n = std::stod(num, &used);
      if (used != num.size()) return std::nullopt;
      const double d = std::stod(den, &used);
      if (used != den.size() || d == 0) return std::nullopt;
      value = n / d;
    } else {
      value = std::stod(text, &used);
      if (used != text.size()) return std::nullopt;
    }
    // The test is negated so that "nan", which std::stod accepts, is refused: every comparison
    // with it is false.
    if (!(value > 0 && value <= 1)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

// A whole number of `unit` from `least` to `most`. The complaint says what the option wants and
// what it was given, as a person would put it (CLI11's own range check prints its bounds as
// doubles, and a count past the range of the counter would otherwise be read as "run forever").
CLI::Validator WholeNumber(long long least, long long most, const std::string& unit, const std::string& note = "") {
  // A validator answers with the complaint, and an empty answer accepts the input. The bounds and
  // texts are captured by copy because the validator runs during the parse, after this function
  // has returned.
  return CLI::Validator(
      [=](std::string& input) -> std::string {
        long long value = 0;
        const char* end = input.data() + input.size();
        // On overflow std::from_chars leaves value at 0 but still moves stop past all the digits.
        // So "12x" fails the next test, and an overlong number goes on to the range tests.
        const auto [stop, error] = std::from_chars(input.data(), end, value);
        const std::string given = ", not \"" + input + "\"";
        if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
          return "wants a whole number of " + unit + note + given;
        const bool negative = !input.empty() && input[0] == '-';
        // An overflowed number has no usable value, so its sign picks the complaint: for --frames,
        // twenty nines get "at most" and the same with a minus gets "at least".
        if (error == std::errc::result_out_of_range ? !negative : value > most)
          return "wants at most " + std::to_string(most) + " " + unit + given;
        if (error == std::errc::result_out_of_range || value < least)
          return "wants at least " + std::to_string(least) + " " + unit + note + given;
        return {};
      },
      "");
}

}  // namespace

ParsedOptions ParseAppOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  AppOptions& o = result.options;
  CLI::App cli{"Citrus Brawl: a side-scrolling street brawler.", "citrus-brawl"};
  std::string versionText = BuildInfo::VersionText();
  versionText.pop_back();  // the parser adds the line's end
  cli.set_version_flag("--version", versionText, "Print the version and how this binary was built, then exit");
  cli.footer(
      "Files: saves and preferences in ~/.local/share/citrus-brawl (or $XDG_DATA_HOME/citrus-brawl),\n"
      "the save key, bindings and controller mappings in ~/.config/citrus-brawl (or $XDG_CONFIG_HOME/citrus-brawl),\n"
      "the log in ~/.local/state/citrus-brawl/citrus-brawl.log (or $XDG_STATE_HOME/citrus-brawl), the last runs'\n"
      "logs beside it as citrus-brawl.1.log and on. With --data-dir DIR: DIR, DIR/config and DIR/state.");
  // Both are read as text and converted after the parse, since "1/60" is not a number to the
  // parser and the refusals can then use the wording below.
  std::string frameTime, seed;
  cli.add_flag("--headless", o.headless, "Run without a window or sound device (tests, bot, benchmarks)");
  cli.add_option("--scene", o.scene, "Scene to start in (default: the splash, then the main menu)");
  cli.add_option("--frames", o.frames, "Stop after N frames (0: run until quit)")
      ->check(WholeNumber(0, LLONG_MAX, "frames", " (0 runs until quit)"));
  cli.add_flag("--until-end", o.untilEnd, "Stop when the level ends (completed or game over); --frames still bounds the run");
  cli.add_option("--seed", seed, "Seed of the random generator, for repeatable runs");
  cli.add_option("--dt", frameTime, "Fixed frame time in seconds, e.g. 1/60 (default in headless runs)");
  cli.add_option("--data-dir", o.dataDir, "Where saves and preferences live (also CITRUS_DATA_DIR)");
  cli.add_flag("--print-save", o.printSave, "Print every saved value and preference as one JSON object, then exit");
  cli.add_option("--content-dir", o.contentDir, "Where the game content lives (also CITRUS_CONTENT_DIR)");
  cli.add_option("--screenshot", o.screenshotPath, "Write the last frame as a PNG to this path");
  cli.add_option("--width", o.width, "Window width in pixels")->check(WholeNumber(320, 7680, "pixels"));
  cli.add_option("--height", o.height, "Window height in pixels")
      ->check(WholeNumber(240, 4320, "pixels"));
  cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  // The leading "!" makes this a negative flag: giving --no-vsync stores false in o.vsync, and
  // leaving it out keeps the default true.
  cli.add_flag("!--no-vsync", o.vsync, "Do not wait for the display's refresh");
  cli.add_option("--fps", o.targetFrameRate, "Target frame rate when vsync is off")
      ->check(WholeNumber(10, 1000, "frames per second"));
  cli.add_option("--log-level", o.logLevel, "debug, info, warn, error or off")
      ->check(CLI::Validator(
          [](std::string& level) -> std::string {
            // The match is exact, so "INFO" is refused, unlike --difficulty, which ignores case.
            for (const char* known : {"debug", "info", "warn", "error", "off"})
              if (level == known) return {};
            return "wants debug, info, warn, error or off, not \"" + level + "\"";
          },
          ""));
  cli.add_flag("--touch-controls", o.showOnScreenControls, "Show the on-screen stick and buttons");
  cli.add_flag("--sponsor-breaks", o.sponsorBreaks,
               "Show sponsor breaks even in a run with --frames, --record, --replay or --headless (they are only in a "
               "player's own run otherwise)");
  cli.add_option("--stats", o.statsPath, "Write the frame statistics (JSON) to this file at the end");
  cli.add_option("--record", o.recordPath, "Record the run (seed, options, controls per frame) to this file");
  cli.add_option("--replay", o.replayPath,
                 "Play back a recorded run instead of reading the devices (with --record: record it again on this build)");
  cli.add_flag("--benchmark", o.benchmark,
               "Play the shipped benchmark replay in a 1280x720 window without vsync or pacing; print the statistics");

  cli.add_option("--settings", o.settingsPage, "Open the settings screen at start, on this page")
      ->check(CLI::IsMember({"general", "controls", "touch"}));

  // The game's options (GameOptions.h).
  GameOptions& g = o.game;
  cli.add_option("--level", g.level, "Level to play, 1 to 24 (default: level 1)")->check(CLI::Range(1, 24));
  // A transform rewrites the input as well as checking it: "HARD" is stored as "hard", so later
  // code meets only the listed spellings.
  cli.add_option("--difficulty", g.difficulty, "easy, normal, hard or insane (default: the saved choice)")
      ->transform(CLI::IsMember({"easy", "normal", "hard", "insane"}, CLI::ignore_case));
  cli.add_option("--fighter", g.fighter, "The player's fighter by id: 0 is the first fighter (default: the saved choice)");
  cli.add_option("--report", g.reportPath, "Write a JSON summary of the run to FILE when it ends");
  cli.add_flag("--bot", g.bot, "The self-playing player plays the level through the controls (with --until-end: to its end)");

  // CLI11's vector overload takes its arguments from the back, so they must be handed over last
  // first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Help and version requests arrive here as exceptions too, with exit code 0; real errors carry
    // CLI11's own non-zero codes, not the 2 used further down.
    result.exit = true;
    result.exitCode = e.get_exit_code();
    result.message = e.get_exit_code() == 0 ? (e.get_name() == "CallForVersion" ? std::string(e.what()) + "\n" : cli.help())
                                            : std::string("citrus-brawl: ") + e.what() + "\nRun with --help for the options.\n";
    return result;
  }
  auto fail = [&](const std::string& why) {
    result.exit = true;
    result.exitCode = 2;
    result.message = "citrus-brawl: " + why + "\n";
    return result;
  };
  if (!frameTime.empty()) {
    auto dt = ParseFrameTime(frameTime);
    if (!dt) return fail("--dt wants a frame time in seconds between 0 and 1, such as 1/60 or 0.02, not \"" + frameTime + "\"");
    o.frameTime = *dt;
  }
  if (!seed.empty()) {
    try {
      std::size_t used = 0;
      const unsigned long long value = std::stoull(seed, &used);
      // std::stoull accepts a minus and wraps, so "-1" would become 18446744073709551615 without
      // the sign test. Throwing here sends this case and trailing text such as "12x" to the same
      // message as its own failures.
      if (used != seed.size() || seed[0] == '-') throw std::invalid_argument(seed);
      o.seed = value;
    } catch (const std::exception&) {
      return fail("--seed wants a non-negative whole number, not \"" + seed + "\"");
    }
  }
  if (!o.screenshotPath.empty()) {
    const std::filesystem::path p(o.screenshotPath);
    if (p.extension() != ".png") return fail("--screenshot wants a .png path, not \"" + o.screenshotPath + "\"");
    // A bare name such as "shot.png" has an empty parent path, so the current folder is tested
    // instead. Testing now matters because the picture is written only after the last frame, when
    // a whole run would be lost.
    const auto dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    if (!std::filesystem::is_directory(dir)) return fail("--screenshot: the folder \"" + dir.string() + "\" does not exist");
  }
  // Both files are written at the end of the run, so their folders must exist now; --replay is not
  // in the list because it is read, not written.
  for (const auto& [option, path] : {std::pair{"--stats", &o.statsPath}, std::pair{"--record", &o.recordPath}}) {
    if (path->empty()) continue;
    const std::filesystem::path p(*path);
    const auto dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    if (!std::filesystem::is_directory(dir))
      return fail(std::string(option) + ": the folder \"" + dir.string() + "\" does not exist");
  }
  if (o.benchmark && !o.replayPath.empty()) return fail("--benchmark plays its own replay; leave out --replay");
  if (o.benchmark && o.headless) return fail("--benchmark measures drawing too; it needs a window, leave out --headless");
  // Only the digits are tested, so "-1" is refused and "999" passes here whether or not such a
  // fighter exists.
  if (!g.fighter.empty() && g.fighter.find_first_not_of("0123456789") != std::string::npos)
    return fail("--fighter wants a fighter id, a whole number such as 0, not \"" + g.fighter + "\"");
  if (!g.reportPath.empty()) {
    const std::filesystem::path p(g.reportPath);
    const auto dir = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    if (!std::filesystem::is_directory(dir)) return fail("--report: the folder \"" + dir.string() + "\" does not exist");
    // The file itself may be missing, but a path that names an existing folder could not be
    // written as a file.
    if (std::filesystem::is_directory(p)) return fail("--report wants a file, not the folder \"" + g.reportPath + "\"");
  }
  if (o.scene.find_first_of("/\\") != std::string::npos || o.scene.find("..") != std::string::npos)
    return fail("--scene wants a scene name such as \"Menu\", not a path");
  // The count tells an option given with empty text from one left out; only the latter may mean
  // the default place.
  if (cli.get_option("--data-dir")->count() > 0 && o.dataDir.empty())
    return fail("--data-dir wants a folder, not an empty text");
  // The command line wins over the environment, and a variable set to empty text counts as not
  // set.
  if (o.contentDir.empty())
    if (const char* env = std::getenv("CITRUS_CONTENT_DIR"); env && *env) o.contentDir = env;
  return result;
}

}  // namespace engine
