// A hidden window's GL context, a renderer and an offscreen target, for tests that render.
// Without a context it stays empty and says why; CITRUS_REQUIRE_GL=1 (as ./check sets it)
// makes that a failure instead of a skip.
#pragma once

#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace citrus_test {

struct OffscreenView {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::RenderTarget> target;
  std::string failure;  // why there is no context, when there is none

  OffscreenView(int width, int height) {
    try {
      engine::WindowOptions options;
      options.hidden = true;
      options.vsync = false;
      options.width = width;
      options.height = height;
      window = std::make_unique<engine::Window>(options);
      renderer = std::make_unique<engine::Renderer>();
      target = std::make_unique<engine::RenderTarget>(width, height);
    } catch (const std::exception& e) {
      failure = e.what();
      Reset();
    }
  }
  ~OffscreenView() { Reset(); }
  // Frees the GL objects before the context that owns them.
  void Reset() {
    target.reset();
    renderer.reset();
    window.reset();
  }
  explicit operator bool() const { return renderer != nullptr; }
  static bool Required() {
    const char* require = std::getenv("CITRUS_REQUIRE_GL");
    return require && std::string(require) == "1";
  }
};

}  // namespace citrus_test
