// AndroidReview: the review prompt's flow. When its object is switched on for the first time it
// asks the review service for a review flow and, with the ticket it gets, launches it; errors
// are logged with their name and end the flow. Nothing is retried, nothing is told the player.
#pragma once

#include "platform/core/Component.h"
#include "services/ReviewService.h"

#include <optional>

namespace game {

class AndroidReview : public engine::Component {
public:
  COMPONENT_TYPE(AndroidReview)
  void OnCreate() override;  // the first switch-on: the flow starts

  ReviewService* _myReviewManager = nullptr;     // the review client, found when the flow starts
  std::optional<ReviewTicket> _myPlayReviewInfo;  // the request's answer; cleared after the launch

private:
  engine::Routine RequestFlowOperation();
  engine::Routine LaunchFlowOperation();
};

}  // namespace game
