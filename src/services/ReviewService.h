// ReviewService: what the review prompt asks of the store's review service — a review flow is
// requested (answered later with a ticket or an error) and then launched with the ticket
// (answered later with success or an error). The game ships a local service (LocalReview)
// whose dialog opens the game's page; the game never learns whether the player rated.
#pragma once

#include <functional>
#include <string>

namespace game {

enum class ReviewError {
  NoError,             // done
  ServiceUnavailable,  // the service cannot run now (no screen to show its dialog on)
  InvalidRequest,      // a ticket that is empty or served a launch already
};

inline const char* ReviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::NoError: return "NoError";
    case ReviewError::ServiceUnavailable: return "ServiceUnavailable";
    case ReviewError::InvalidRequest: return "InvalidRequest";
  }
  return "Unknown";
}

// The answer of a request, handed to the launch; 0 is no ticket.
struct ReviewTicket {
  int id = 0;
};

class ReviewService {
public:
  virtual ~ReviewService() = default;
  // Answers on the main loop, on a later frame.
  virtual void RequestReviewFlow(std::function<void(ReviewError, ReviewTicket)> done) = 0;
  virtual void LaunchReviewFlow(ReviewTicket ticket, std::function<void(ReviewError)> done) = 0;
};

}  // namespace game
