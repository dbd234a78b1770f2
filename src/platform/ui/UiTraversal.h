// UiTraversal: the switched-on user-interface elements of a scene in drawing order, with their
// layout and what their opacity groups say. Drawing walks it forwards, hit-testing backwards.
#pragma once

#include "platform/ui/UiRect.h"

#include <vector>

namespace engine {

class Canvas;
class Object;
class Scene;

struct UiNode {
  Object* object = nullptr;
  const Canvas* canvas = nullptr;  // the canvas the element belongs to
  UiLayout layout;
  float alpha = 1;           // product of the opacity groups from the canvas down
  bool interactable = true;  // no opacity group above says otherwise
  bool blocksInput = true;   // no opacity group above lets pointers through
};

class UiTraversal {
public:
  // Switched-on, enabled canvases, lowest _sortOrder first (ties keep creation order).
  static std::vector<Canvas*> SortedCanvases(const Scene& scene);
  // Every switched-on element of those canvases: a parent before its children, earlier
  // siblings before later ones. A canvas below another canvas is its own tree, not part of
  // its parent's. Each canvas is laid out for `screenSize` window pixels.
  static std::vector<UiNode> Collect(const Scene& scene, Vec2 screenSize);
};

}  // namespace engine
