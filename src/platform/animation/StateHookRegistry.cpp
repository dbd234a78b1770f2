/*
 * Keeps hook factories in a list searched by exact name, turning authored type names into new
 * hooks.
 */
#include "platform/animation/StateHookRegistry.h"

#include "platform/core/Log.h"

namespace engine {

StateHookRegistry& StateHookRegistry::Instance() {
  // Built on the first call, so registrations from other files' static initialisers work in
  // whatever order those run.
  static StateHookRegistry registry;  // filled by static initialisers before main
  return registry;
}

bool StateHookRegistry::Register(const std::string& typeName, Factory factory) {
  if (Has(typeName)) {
    Log::Error("state hook type \"{}\" registered twice; the second is ignored", typeName);
    return false;
  }
  _factories.emplace_back(typeName, std::move(factory));
  return true;
}

std::unique_ptr<StateHook> StateHookRegistry::Create(const std::string& typeName) const {
  // Register refuses names already present, so the first match is the only one.
  for (const auto& [name, factory] : _factories)
    if (name == typeName) return factory();
  return nullptr;
}

bool StateHookRegistry::Has(const std::string& typeName) const {
  for (const auto& entry : _factories)
    if (entry.first == typeName) return true;
  return false;
}

}  // namespace engine
