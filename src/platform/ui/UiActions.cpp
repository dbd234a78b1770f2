// Named button operations.
#include "platform/ui/UiActions.h"

#include "platform/core/Log.h"

namespace engine {

// Maps names to handlers and runs the matching one on request, passing it the source button; a
// name without a handler is logged and reported as false.
void UiActions::Register(const std::string& name, Handler handler) { _handlers[name] = std::move(handler); }

// Erasing an unknown name does nothing.
void UiActions::Unregister(const std::string& name) { _handlers.erase(name); }

bool UiActions::Invoke(const std::string& name, Button& source) {
  auto it = _handlers.find(name);
  if (it == _handlers.end()) {
    Log::WarnOnce("UiActions:" + name, "UiActions: no handler registered for button action \"" + name + "\"");
    return false;
  }
  Handler handler = it->second;  // the handler may re-register or unregister itself
  handler(source);
  return true;
}

}  // namespace engine
