/*
 * Hands the preferences and the review object to the milestone count at scene start and keeps the
 * number returned; without a preferences service `playtime` is left unchanged.
 */
#include "services/Adview.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlainPreferences.h"
#include "services/ReviewMilestones.h"

namespace game {

REGISTER_COMPONENT(Adview);

void Adview::DescribeFields(engine::FieldVisitor& visitor) { FIELD(review); }

void Adview::OnStart() {
  if (auto* preferences = GetRuntime().Service<engine::PlainPreferences>())
    playtime = ReviewMilestones::Count(*preferences, review.Get());
}

}  // namespace game
