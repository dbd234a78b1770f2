/*
 * Hands out numbered tickets and checks them again at launch, with all state in a shared State.
 * Answers are never given inside the call: they are queued and run by a frame task, so a callback
 * that launches the flow from its request's answer doesn't re-enter the service. A launch that
 * passes its checks opens the dialog in the current scene, and the dialog's closing queues the
 * final answer.
 */
#include "services/LocalReview.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "services/ReviewDialog.h"

#include <algorithm>

namespace game {

struct LocalReview::State {
  std::string storePageUrl;
  std::function<engine::Scene*()> screenScene;
  std::vector<std::function<void()>> queue;  // answers, delivered at the next frame
  std::vector<int> usedTickets;              // a ticket serves one launch
  int nextTicket = 1;
};

LocalReview::LocalReview(engine::Runtime& runtime, std::string storePageUrl)
    : _runtime(runtime), _state(std::make_shared<State>()) {
  _state->storePageUrl = std::move(storePageUrl);
  _state->screenScene = [&runtime]() -> engine::Scene* {
    auto* scenes = runtime.Service<engine::SceneManager>();
    return scenes ? &scenes->Active() : nullptr;
  };
  runtime.AddFrameTask(this, [state = _state](double) {
    std::vector<std::function<void()>> due;
    // The swap empties the queue before the answers run, so one that queues another doesn't alter
    // the vector being walked; the new one waits a frame.
    due.swap(state->queue);
    for (const auto& answer : due) answer();
  });
}

LocalReview::~LocalReview() { _runtime.RemoveFrameTasks(this); }

void LocalReview::SetScreenScene(std::function<engine::Scene*()> scene) { _state->screenScene = std::move(scene); }

void LocalReview::RequestReviewFlow(std::function<void(ReviewError, ReviewTicket)> done) {
  const ReviewTicket ticket{_state->nextTicket++};
  _state->queue.push_back([done = std::move(done), ticket] {
    if (done) done(ReviewError::NoError, ticket);
  });
}

void LocalReview::LaunchReviewFlow(ReviewTicket ticket, std::function<void(ReviewError)> done) {
  State& state = *_state;
  auto answer = [&state, done](ReviewError error) {
    state.queue.push_back([done, error] {
      if (done) done(error);
    });
  };
  const bool used = std::find(state.usedTickets.begin(), state.usedTickets.end(), ticket.id) != state.usedTickets.end();
  // After two requests nextTicket is 3, so 1 and 2 are accepted once each, while 0, 3 or a
  // repeated 1 is invalid.
  if (ticket.id <= 0 || ticket.id >= state.nextTicket || used) {
    answer(ReviewError::InvalidRequest);
    return;
  }
  // Spent before the scene is looked up, so a launch that finds no scene uses up its ticket too.
  state.usedTickets.push_back(ticket.id);
  engine::Scene* scene = state.screenScene ? state.screenScene() : nullptr;
  if (!scene) {
    answer(ReviewError::ServiceUnavailable);
    return;
  }
  auto* dialog = scene->CreateObject("ReviewDialog")->AddComponent<ReviewDialog>();
  // The dialog lives in the scene and may outlast the service; its answer is then dropped.
  std::weak_ptr<State> weak = _state;
  dialog->Begin(state.storePageUrl, [weak, done](bool rated) {
    engine::Log::Debug("review dialog closed ({})", rated ? "the game's page was opened" : "not now");
    if (auto alive = weak.lock())
      alive->queue.push_back([done] {
        if (done) done(ReviewError::NoError);
      });
  });
}

}  // namespace game
