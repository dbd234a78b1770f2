/*
 * Counts one milestone by testing the prompt rule against the old count, then storing the new one.
 */
#include "services/ReviewMilestones.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PlainPreferences.h"

#include <limits>

namespace game {

int ReviewMilestones::Count(engine::PlainPreferences& preferences, engine::Object* review) {
  const int before = preferences.GetInt(kKey, 0);
  // At the largest int the count stays put, because adding one would overflow.
  const int playtime = before < std::numeric_limits<int>::max() ? before + 1 : before;  // a hand-edited file
  // The rule takes the old count: with 1 stored, bit 1 of the mask is set, so the second milestone
  // offers the prompt.
  if (AsksForReview(before) && review) review->SetActive(true);
  preferences.SetInt(kKey, playtime);
  if (!preferences.Save()) engine::Log::Error("review: the play milestone counter ({}) could not be saved", playtime);
  return playtime;
}

}  // namespace game
