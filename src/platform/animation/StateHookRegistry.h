// StateHookRegistry: makes state hooks by their authored type name, for controller files.
// A hook type registers itself once, in its own .cpp file:
//   REGISTER_STATE_HOOK(ChangeState);
#pragma once

#include "platform/animation/StateHook.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class StateHookRegistry {
public:
  using Factory = std::function<std::unique_ptr<StateHook>()>;

  static StateHookRegistry& Instance();

  // Returns true so that it can initialise a static; a second type under the same name is
  // reported and refused.
  bool Register(const std::string& typeName, Factory factory);
  // A new hook of the type, or null when no type has that name.
  std::unique_ptr<StateHook> Create(const std::string& typeName) const;
  bool Has(const std::string& typeName) const;

private:
  std::vector<std::pair<std::string, Factory>> _factories;
};

}  // namespace engine

#define REGISTER_STATE_HOOK(Type)                                                                             \
  [[maybe_unused]] static const bool kRegisteredHook_##Type =                                                 \
      ::engine::StateHookRegistry::Instance().Register(#Type, [] { return std::make_unique<Type>(); })
