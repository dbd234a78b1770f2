/*
 * Keeps one process-wide list of type names and factories, which static initialisers fill through
 * Register and Create searches by exact name. Names stay unique because Register checks Has before
 * adding.
 */
#include "platform/core/ComponentRegistry.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so static initialisers in other files can register whatever order
  // they run in.
  static ComponentRegistry registry;
  return registry;
}

bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  if (Has(typeName)) {
    Log::Error("component type \"{}\" is registered twice", typeName);
    return false;
  }
  _factories.emplace_back(typeName, std::move(factory));
  return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
  for (auto& [name, factory] : _factories)
    if (name == typeName) return factory();
  return nullptr;
}

bool ComponentRegistry::Has(const std::string& typeName) const {
  return std::any_of(_factories.begin(), _factories.end(), [&](const auto& f) { return f.first == typeName; });
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
  std::vector<std::string> names;
  for (auto& f : _factories) names.push_back(f.first);
  // Registration order depends on static initialisation across files, so sorting makes the result
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
