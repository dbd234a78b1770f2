// UiActions: named operations that content can point a Button at ("Menu.Play"). The game
// registers a handler under each name; the app owns the service and provides it through
// Runtime::Provide<UiActions>().
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Button;

class UiActions {
public:
  using Handler = std::function<void(Button& source)>;

  // A second handler under the same name replaces the first (a reloaded menu re-registers).
  void Register(const std::string& name, Handler handler);
  // A component that registered a handler removes it in its OnDestroy.
  void Unregister(const std::string& name);
  bool Has(const std::string& name) const { return _handlers.count(name) > 0; }
  // False (and reported once) when nothing is registered under the name.
  bool Invoke(const std::string& name, Button& source);

private:
  std::unordered_map<std::string, Handler> _handlers;
};

}  // namespace engine
