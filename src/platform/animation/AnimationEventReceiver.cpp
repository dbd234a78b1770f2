/*
 * Keeps one handler per function name and calls it with the part of the event its signature takes.
 * The RegisterEvent overloads wrap the function in a variant, Put stores it, and Receive picks the
 * call by the variant's index.
 */
#include "platform/animation/AnimationEventReceiver.h"

namespace engine {

void AnimationEventReceiver::RegisterEvent(std::string name, std::function<void()> handler) {
  // The index is given outright, 0 for no argument, 1 for float, 2 for text, and Receive's switch
  // depends on it.
  Put(std::move(name), Handler(std::in_place_index<0>, std::move(handler)));
}
void AnimationEventReceiver::RegisterEvent(std::string name, std::function<void(float)> handler) {
  Put(std::move(name), Handler(std::in_place_index<1>, std::move(handler)));
}
void AnimationEventReceiver::RegisterEvent(std::string name, std::function<void(const std::string&)> handler) {
  Put(std::move(name), Handler(std::in_place_index<2>, std::move(handler)));
}

void AnimationEventReceiver::Put(std::string name, Handler handler) {
  for (auto& entry : _handlers)
    if (entry.first == name) {
      // A new object replaces the pointer, so a handler that Receive is running stays intact.
      entry.second = std::make_shared<const Handler>(std::move(handler));
      return;
    }
  _handlers.emplace_back(std::move(name), std::make_shared<const Handler>(std::move(handler)));
}

bool AnimationEventReceiver::HandlesEvent(std::string_view name) const {
  for (const auto& entry : _handlers)
    if (entry.first == name) return true;
  return false;
}

bool AnimationEventReceiver::Receive(const AnimationEvent& event) {
  for (const auto& [name, handler] : _handlers) {
    if (name != event.function) continue;
    // Held while it runs: the handler may register or replace handlers.
    const std::shared_ptr<const Handler> call = handler;
    switch (call->index()) {
      case 0: std::get<0>(*call)(); break;
      case 1: std::get<1>(*call)(event.floatValue); break;
      default: std::get<2>(*call)(event.stringValue); break;
    }
    return true;
  }
  return false;
}

}  // namespace engine
