// RunReport: the JSON summary a run writes when it ends (--report FILE). Every key the game
// reports is set in Build, in one place: a new key is one more line there (keys are never
// renamed or dropped, since scripts and benchmarks read them).
#pragma once

#include "platform/resources/JsonReport.h"

namespace engine {
class Runtime;
class Scene;
struct RunSummary;
}  // namespace engine

namespace game {

class RunReport {
public:
  // The summary of the run that just ended, from the level in `scene` (if it has one).
  static engine::JsonReport Build(const engine::Scene& scene, const engine::RunSummary& summary);
  // Writes the summary to the path of --report, when one was given. Returns the run's exit
  // code: 0, or 1 when the file cannot be written (reported on the error log).
  static int WriteIfAsked(engine::Runtime& runtime, const engine::RunSummary& summary);
};

}  // namespace game
