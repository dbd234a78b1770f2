// FighterLooks: the example looks of the roster and the enemy types, by name. The same looks
// are content in content/fighters/looks/<Name>.json (a body template that fighter templates
// instantiate or copy); a test keeps the two in step.
#pragma once

#include "platform/render/rig/FighterLook.h"

#include <string>
#include <vector>

namespace engine {

class FighterLooks {
public:
  // "Hero", "Heroine", "Punk", "PunkGirl", "Thug", "Tracksuit", "Boss", in line-up order.
  static const std::vector<std::string>& Names();
  // The look with the name, or null.
  static const FighterLook* Find(const std::string& name);
};

}  // namespace engine
