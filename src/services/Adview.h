// Adview: counts one play milestone when its scene starts (the main menu) and switches the
// review prompt on at the milestones that offer it (ReviewMilestones).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Adview : public engine::Component {
public:
  COMPONENT_TYPE(Adview)
  void DescribeFields(engine::FieldVisitor& visitor) override;
  void OnStart() override;

  engine::Ref<engine::Object> review;  // the review prompt (carries AndroidReview); switched on by the rule
  int playtime = 0;                    // the new value of the milestone counter
};

}  // namespace game
