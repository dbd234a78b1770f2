// Window: the game's SDL window with its OpenGL 3.3 core context. It owns SDL's video
// subsystem; event polling belongs to the app loop, which tells the window about resizes.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
  std::string title = "Citrus Brawl";
  int width = 1280;         // client size in screen units
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless fullscreen
  bool resizable = true;
  bool vsync = true;
  // Never shown (tests, benchmarks, screenshots). With no display to talk to, a hidden window
  // falls back to SDL's offscreen driver, which renders through EGL without an X server.
  bool hidden = false;
};

class Window {
public:
  // Opens the window and makes its context current. Throws std::runtime_error saying what
  // failed (video driver, window, context, GL functions).
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void SetTitle(const std::string& title);
  const std::string& Title() const;
  int Width() const;            // client size in screen units
  int Height() const;
  int DrawableWidth() const;    // framebuffer size in pixels (differs on high-density screens)
  int DrawableHeight() const;
  void SetSize(int width, int height);
  // The app calls this when SDL reports a new size (SDL_WINDOWEVENT_SIZE_CHANGED).
  void OnResized(int width, int height);
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  // Returns false when the driver refuses the swap interval (the old setting stays).
  bool SetVsync(bool vsync);
  bool Vsync() const;
  bool IsHidden() const;

  void MakeCurrent();
  void SwapBuffers();

  const std::string& VideoDriver() const;  // "x11", "wayland", "offscreen", ...
  std::string GlDescription() const;       // version and renderer of the context
  unsigned int Id() const;                 // SDL's window id, to match window events

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
