// A scene with a canvas at the reference resolution, and helpers to build elements on it.
#pragma once

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

struct UiFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  Object* canvas = MakeCanvas("Canvas");

  Object* MakeCanvas(const std::string& name, int sortOrder = 0) {
    Object* o = scene.CreateObject(name);
    o->AddComponent<Canvas>()->SetSortOrder(sortOrder);
    o->AddComponent<RectTransform>();
    return o;
  }
  // An element placed by its lower-left corner and size, anchored at the parent's lower-left.
  Object* MakeElement(const std::string& name, Object* parent, Vec2 corner, Vec2 size) {
    Object* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Set(Vec2(0), Vec2(0), Vec2(0), corner, size);
    return o;
  }
  // A button with an Image that counts its clicks into `clicks`.
  Button* MakeButton(const std::string& name, Object* parent, Vec2 corner, Vec2 size, int* clicks = nullptr) {
    Object* o = MakeElement(name, parent, corner, size);
    o->AddComponent<Image>();
    Button* button = o->AddComponent<Button>();
    if (clicks) button->AddOnClick([clicks] { ++*clicks; });
    return button;
  }
  // Window coordinates (y down) of a point given in layout coordinates (y up) at 1920x1080.
  static Vec2 Window(Vec2 layoutPoint) { return {layoutPoint.x, 1080 - layoutPoint.y}; }
};

}  // namespace engine::testing
