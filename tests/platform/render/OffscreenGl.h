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

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace citrus_test {

template <int Width, int Height> class OffscreenGl : public ::testing::Test {
protected:
  static constexpr int kWidth = Width, kHeight = Height;

  static void SetUpTestSuite() {
    try {
      engine::WindowOptions options;
      options.hidden = true;
      options.width = kWidth;
      options.height = kHeight;
      options.vsync = false;
      window = std::make_unique<engine::Window>(options);
      renderer = std::make_unique<engine::Renderer>();
      target = std::make_unique<engine::RenderTarget>(kWidth, kHeight);
    } catch (const std::exception& e) {
      failure = e.what();
      TearDownTestSuite();
    }
  }
  static void TearDownTestSuite() {
    target.reset();
    renderer.reset();
    window.reset();
  }
  void SetUp() override {
    if (window) return;
    const char* require = std::getenv("CITRUS_REQUIRE_GL");
    if (require && std::string(require) == "1") FAIL() << "no OpenGL 3.3 context could be created: " << failure;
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

  static inline std::unique_ptr<engine::Window> window;
  static inline std::unique_ptr<engine::Renderer> renderer;
  static inline std::unique_ptr<engine::RenderTarget> target;
  static inline std::string failure;

  engine::Runtime runtime;
  engine::Scene scene{runtime};
};

}  // namespace citrus_test
