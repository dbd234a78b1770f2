// Window: SDL window, GL context and GLEW.
#include "platform/render/Window.h"

#include "platform/core/Log.h"
#include "platform/render/GlLoader.h"

#include <GL/glew.h>
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {
namespace {

bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool DriverAskedFor(const std::string& driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && driver == asked;
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string title;
  std::string driver;
  bool vsync = false;
  bool hidden = false;
  SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};  // where fullscreen came from
  bool videoStarted = false;

  void Open(const WindowOptions& options);
  void Close();
};

void Window::Impl::Open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("Window: SDL video could not start: ") + SDL_GetError());
  videoStarted = true;
  driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";
  // With no screen SDL falls back to a driver that draws into memory: a window nobody sees,
  // running for as long as the player waits. Say so and stop, unless that driver was asked for.
  if (!options.hidden && (driver == "offscreen" || driver == "dummy") && !DriverAskedFor(driver))
    throw std::runtime_error(
        "there is no display to open a window on. Run it under a virtual display (xvfb-run -a "
        "citrus-brawl ...), without a window (--headless), or draw off screen on purpose with "
        "SDL_VIDEODRIVER=offscreen");

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // Fullscreen is entered after creation, the way F11 enters it (see SetFullscreen).
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                            options.height, flags);
  if (!window) throw std::runtime_error(std::string("Window: SDL_CreateWindow failed (driver ") + driver + "): " + SDL_GetError());
  context = SDL_GL_CreateContext(window);
  if (!context)
    throw std::runtime_error(std::string("Window: no OpenGL 3.3 core context (driver ") + driver + "): " + SDL_GetError());
  SDL_GL_MakeCurrent(window, context);
  std::string error;
  if (!GlLoader::Load(error)) throw std::runtime_error("Window: OpenGL functions could not be loaded: " + error);
  title = options.title;
  hidden = options.hidden;
}

void Window::Impl::Close() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  context = nullptr;
  window = nullptr;
  videoStarted = false;
}

Window::Window(const WindowOptions& options) : _impl(std::make_unique<Impl>()) {
  // A hidden window needs no screen: without one, render offscreen through EGL.
  if (options.hidden && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  try {
    _impl->Open(options);
  } catch (const std::runtime_error& first) {
    _impl->Close();
    if (!options.hidden || _impl->driver == "offscreen") throw;
    Log::Warn("{}; trying SDL's offscreen driver", first.what());
    // Overrides SDL_VIDEODRIVER too (a headless run may name "dummy", which has no OpenGL).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    _impl->Open(options);
  }
  SetVsync(options.vsync);
  if (options.fullscreen) SetFullscreen(true);
  Log::Info("Window: {}x{} on '{}', OpenGL {}", Width(), Height(), _impl->driver, GlDescription());
}

Window::~Window() { _impl->Close(); }

void Window::SetTitle(const std::string& title) {
  _impl->title = title;
  SDL_SetWindowTitle(_impl->window, title.c_str());
}
const std::string& Window::Title() const { return _impl->title; }

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return w;
}
int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return h;
}
int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return w > 0 ? w : Width();
}
int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return h > 0 ? h : Height();
}

void Window::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Log::Warn("Window: refused size {}x{}", width, height);
    return;
  }
  SDL_SetWindowSize(_impl->window, width, height);
}

void Window::OnResized(int width, int height) {
  // The renderer sets its viewport from the size it is given each frame; nothing is cached
  // here except what SDL already knows. Log the change for diagnosis.
  Log::Debug("Window: resized to {}x{} (drawable {}x{})", width, height, DrawableWidth(), DrawableHeight());
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_Window* window = _impl->window;
  if (fullscreen == IsFullscreen()) return;
  if (fullscreen) {
    // With no window manager nobody resizes the window for fullscreen: SDL then reports the
    // screen's size while the window keeps its own, and the picture is drawn cropped. So the
    // window is first moved and sized over its whole display, which a window manager's
    // fullscreen then keeps.
    SDL_Rect& before = _impl->windowed;
    SDL_GetWindowPosition(window, &before.x, &before.y);
    SDL_GetWindowSize(window, &before.w, &before.h);
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
    }
  }
  if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warn("Window: fullscreen {} refused: {}", fullscreen, SDL_GetError());
  if (!fullscreen && _impl->windowed.w > 0) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, _impl->windowed.w, _impl->windowed.h);
    SDL_SetWindowPosition(window, _impl->windowed.x, _impl->windowed.y);
  }
}
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool Window::SetVsync(bool vsync) {
  if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0) {
    Log::Debug("Window: swap interval {} refused: {}", vsync ? 1 : 0, SDL_GetError());
    return false;
  }
  _impl->vsync = vsync;
  return true;
}
bool Window::Vsync() const { return _impl->vsync; }
bool Window::IsHidden() const { return _impl->hidden; }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(_impl->window, _impl->context); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(_impl->window); }

const std::string& Window::VideoDriver() const { return _impl->driver; }
std::string Window::GlDescription() const { return GlLoader::Describe(); }
unsigned int Window::Id() const { return SDL_GetWindowID(_impl->window); }

}  // namespace engine
