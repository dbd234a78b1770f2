// ComponentRegistry: makes components by their authored type name, for scenes and templates.
// A component type registers itself once, in its own .cpp file:
//   REGISTER_COMPONENT(Rigidbody);
#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry {
public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  // Returns true so that it can initialise a static; a second type under the same name is
  // reported and refused.
  bool Register(const std::string& typeName, Factory factory);
  // A new component of the type, or null when no type has that name.
  std::unique_ptr<Component> Create(const std::string& typeName) const;
  bool Has(const std::string& typeName) const;
  std::vector<std::string> TypeNames() const;

private:
  std::vector<std::pair<std::string, Factory>> _factories;
};

}  // namespace engine

#define REGISTER_COMPONENT(Type)                                                                              \
  [[maybe_unused]] static const bool kRegistered_##Type =                                                     \
      ::engine::ComponentRegistry::Instance().Register(#Type, [] { return std::make_unique<Type>(); })
