// Flattening of the canvases into drawing order.
#include "platform/ui/UiTraversal.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

bool Shown(const Object& o) { return o.ActiveInHierarchy() && !o.IsPendingRemoval(); }

// The node starts as a copy of its parent's, so canvas, layout, alpha and input flags carry down;
// an object without an enabled RectTransform keeps its parent's layout.
void Walk(Object& object, const UiNode& parent, bool isRoot, std::vector<UiNode>& out) {
  UiNode node = parent;
  node.object = &object;
  if (!isRoot)
    if (auto* rect = object.GetComponent<RectTransform>(); rect && rect->IsEnabled())
      node.layout = rect->ComputeLayout(parent.layout);
  if (auto* group = object.GetComponent<OpacityGroup>(); group && group->IsEnabled()) {
    // Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25, while the two flags can only be
    // turned off: a group cannot re-enable what one above it disabled.
    node.alpha *= group->Alpha();
    node.interactable = node.interactable && group->Interactable();
    node.blocksInput = node.blocksInput && group->BlocksInput();
  }
  out.push_back(node);
  // SortedCanvases finds nested canvases itself, so entering one here would list its elements
  // twice. The subtree of a disabled nested canvas is therefore left out altogether.
  for (Object* child : object.Children())
    if (Shown(*child) && !child->GetComponent<Canvas>()) Walk(*child, node, false, out);
}

}  // namespace

std::vector<Canvas*> UiTraversal::SortedCanvases(const Scene& scene) {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : scene.FindComponents<Canvas>())
    if (canvas->IsEnabled() && Shown(canvas->GetObject())) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return canvases;
}

std::vector<UiNode> UiTraversal::Collect(const Scene& scene, Vec2 screenSize) {
  std::vector<UiNode> nodes;
  for (Canvas* canvas : SortedCanvases(scene)) {
    // Goes before RootLayout, so that the layout read next is for this screen size.
    canvas->SetScreenSize(screenSize);
    UiNode root;
    root.canvas = canvas;
    root.layout = canvas->RootLayout();
    Walk(canvas->GetObject(), root, true, nodes);
  }
  return nodes;
}

}  // namespace engine
