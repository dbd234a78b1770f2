// GameOptions: the game's own part of the command line, parsed and checked by the app with the
// rest (ParseAppOptions) and handed to the game as a plain record: a service
// (Runtime::Service<GameOptions>()) for the whole run. A new game option is a field here, one
// line in ParseAppOptions and a line in the README's option list; the game never sees the
// parser itself.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct GameOptions {
  int level = 0;            // --level N, 1..24; 0: not given (the game's own choice)
  std::string difficulty;   // --difficulty easy|normal|hard|insane; empty: not given
  std::string fighter;      // --fighter ID, a fighter id (whole number); empty: not given
  std::string reportPath;   // --report FILE: a JSON summary written when the run ends
  bool bot = false;         // --bot: the self-playing player drives the player's controls
  std::uint64_t seed = 0;   // the run's seed (--seed, or the default), for the game's own generators
};

// What the app knows about a run when its main loop ends (GameHooks::onRunEnd).
struct RunSummary {
  long long frames = 0;          // frames run
  double gameSeconds = 0;        // game time passed
  unsigned long long seed = 0;   // the random generator's seed, given or default
};

}  // namespace engine
