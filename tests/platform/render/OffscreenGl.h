// A test fixture with one hidden window (and GL context) for the whole suite, rendering a scene
// into an offscreen target of Width x Height. Without a context the tests skip, or fail when
// CITRUS_REQUIRE_GL=1 (as ./check sets it).
#pragma once

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace citrus_test {

template <int Width, int Height> class OffscreenGl : public ::testing::Test {
protected:
  static constexpr int kWidth = Width, kHeight = Height;

  static void SetUpTestSuite() { view = std::make_unique<OffscreenView>(kWidth, kHeight); }
  static void TearDownTestSuite() { view.reset(); }
  void SetUp() override {
    window = view ? view->window.get() : nullptr;
    renderer = view ? view->renderer.get() : nullptr;
    target = view ? view->target.get() : nullptr;
    if (renderer) return;
    const std::string failure = view ? view->failure : "";
    if (OffscreenView::Required()) FAIL() << "no OpenGL 3.3 context could be created: " << failure;
    GTEST_SKIP() << "no OpenGL 3.3 context (" << failure << "); set CITRUS_REQUIRE_GL=1 to make this a failure";
  }

  // The scene through its main camera, read back (rows from the top).
  engine::PixelBuffer RenderPixels() {
    target->Bind();
    renderer->RenderScene(scene, kWidth, kHeight);
    return renderer->ReadPixels(kWidth, kHeight);
  }
  // Pixel (column, row from the top) where the main camera sees a world point.
  std::pair<int, int> PixelOf(const engine::Vec3& world) {
    engine::Camera* camera = engine::Camera::Main(scene);
    camera->SetViewportSize(kWidth, kHeight);
    const engine::Vec3 s = camera->WorldToScreen(world);
    return {int(s.x), kHeight - 1 - int(s.y)};
  }

  static inline std::unique_ptr<OffscreenView> view;  // one context for the whole suite
  engine::Window* window = nullptr;
  engine::Renderer* renderer = nullptr;
  engine::RenderTarget* target = nullptr;

  engine::Runtime runtime;
  engine::Scene scene{runtime};
};

}  // namespace citrus_test
