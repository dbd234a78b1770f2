// ReviewMilestones: the play milestones that offer the review prompt. The counter lives in the
// plain preference "PlayTime"; every completed level counts one, and so does every start of a
// scene that holds Adview (the main menu). The prompt is offered at the 2nd, 4th … 14th
// milestone, and never after.
#pragma once

namespace engine {
class Object;
class PlainPreferences;
}  // namespace engine

namespace game {

class ReviewMilestones {
public:
  static constexpr const char* kKey = "PlayTime";
  static constexpr int kMask = 0x2AAA;  // bit n: the milestone after n earlier ones asks for a review

  // Whether the milestone after `before` earlier ones offers the prompt (before 1, 3, … 13).
  static bool AsksForReview(int before) { return before >= 0 && before <= 13 && ((kMask >> before) & 1) != 0; }
  // Counts one milestone: switches `review` on when the rule says so, stores and flushes the new
  // count at once and returns it. A flush that fails is logged; the count still holds in this run.
  static int Count(engine::PlainPreferences& preferences, engine::Object* review);
};

}  // namespace game
