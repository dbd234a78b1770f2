// LocalReview: the game's own review service. A request is answered with a ticket on the next
// frame; a launch shows the review dialog (ReviewDialog) in the scene on screen and answers
// when the player closes it. "Rate it" opens the game's page (a build setting) in the browser,
// through the application, which opens only plain http(s) addresses. Nothing else leaves the
// machine.
#pragma once

#include "services/ReviewService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Scene;
}  // namespace engine

namespace game {

class LocalReview final : public ReviewService {
public:
  LocalReview(engine::Runtime& runtime, std::string storePageUrl);
  ~LocalReview() override;
  LocalReview(const LocalReview&) = delete;
  LocalReview& operator=(const LocalReview&) = delete;

  // Where the dialog is shown; by default the scene manager's active scene.
  void SetScreenScene(std::function<engine::Scene*()> scene);

  void RequestReviewFlow(std::function<void(ReviewError, ReviewTicket)> done) override;
  void LaunchReviewFlow(ReviewTicket ticket, std::function<void(ReviewError)> done) override;

  struct State;

private:
  engine::Runtime& _runtime;
  std::shared_ptr<State> _state;
};

}  // namespace game
