/*
 * Runs the review prompt as two routines, started when the component is created. The first asks
 * the review service for a ticket and stores it; the second launches the flow with that ticket.
 * Each gives the service a callback that fills a shared answer, then looks at the answer once a
 * frame until it is done. An error at either step ends the sequence with a debug line.
 */
#include "services/AndroidReview.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Routine.h"

#include <memory>

namespace game {

REGISTER_COMPONENT(AndroidReview);

namespace {

// An answer of the review service, waited for by a routine.
template <class T> struct Pending {
  bool done = false;
  T value{};
};

}  // namespace

void AndroidReview::OnCreate() { StartRoutine(RequestFlowOperation()); }

engine::Routine AndroidReview::RequestFlowOperation() {
  engine::Log::Debug("requestFlowOperationRoutine");
  _myReviewManager = GetRuntime().Service<ReviewService>();
  // Checked only here: the launch routine uses the stored pointer without a test, so it must be
  // started only after this has passed.
  if (!_myReviewManager) {
    engine::Log::Debug("review info error: {}", ReviewErrorName(ReviewError::ServiceUnavailable));
    co_return;
  }
  // Shared ownership lets the callback write its answer even if the routine has already ended and
  // its local variables are gone.
  auto answer = std::make_shared<Pending<std::pair<ReviewError, ReviewTicket>>>();
  _myReviewManager->RequestReviewFlow([answer](ReviewError error, ReviewTicket ticket) {
    answer->done = true;
    answer->value = {error, ticket};
  });
  while (!answer->done) co_await engine::NextFrame{};
  if (answer->value.first != ReviewError::NoError) {
    engine::Log::Debug("review info error: {}", ReviewErrorName(answer->value.first));
    co_return;
  }
  // The ticket must be stored before the launch routine starts, since that routine reads it from
  // the field.
  _myPlayReviewInfo = answer->value.second;
  StartRoutine(LaunchFlowOperation());
}

engine::Routine AndroidReview::LaunchFlowOperation() {
  engine::Log::Debug("launchFlowOperationRoutine");
  auto answer = std::make_shared<Pending<ReviewError>>();
  _myReviewManager->LaunchReviewFlow(_myPlayReviewInfo.value_or(ReviewTicket{}), [answer](ReviewError error) {
    answer->done = true;
    answer->value = error;
  });
  while (!answer->done) co_await engine::NextFrame{};
  _myPlayReviewInfo.reset();  // a ticket serves one launch
  if (answer->value != ReviewError::NoError) {
    engine::Log::Debug("review launch error: {}", ReviewErrorName(answer->value));
    co_return;
  }
  co_await engine::NextFrame{};
}

}  // namespace game
