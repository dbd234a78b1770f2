// AnimationEventReceiver: the component on an animated object that clip events call. A game
// relay derives from it and registers its functions by the names clips use; the animator calls
// the function when playback crosses the event.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class AnimationEventReceiver : public Component {
public:
  // A handler without an argument ignores the event's; a float handler gets 0 and a text
  // handler "" when the event carries none. Registering a name again replaces its handler.
  void RegisterEvent(std::string name, std::function<void()> handler);
  void RegisterEvent(std::string name, std::function<void(float)> handler);
  void RegisterEvent(std::string name, std::function<void(const std::string&)> handler);
  bool HandlesEvent(std::string_view name) const;

  // Calls the handler of the event's function; false when this receiver has none.
  bool Receive(const AnimationEvent& event);

private:
  using Handler = std::variant<std::function<void()>, std::function<void(float)>, std::function<void(const std::string&)>>;
  void Put(std::string name, Handler handler);

  std::vector<std::pair<std::string, std::shared_ptr<const Handler>>> _handlers;  // by function name
};

}  // namespace engine
