// GameWindow: the window and everything drawn into it — the 3D scene, the user interface and
// the on-screen controls — plus the event pump that feeds the controls and the interface.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct AppOptions;
class Runtime;
class Scene;
class UiInput;
class VirtualControls;

// What drawing one frame submitted, every pass together.
struct DrawCounts {
  int drawCalls = 0;
  long long triangles = 0;
};

class GameWindow {
public:
  // Opens the window (hidden and offscreen in headless runs); throws when no GL context can
  // be had, saying why.
  GameWindow(const AppOptions& options, const std::filesystem::path& contentRoot, UiInput& uiInput);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  void Provide(Runtime& runtime);
  // Connects the controls to the window size and to the interface's claim on pointers.
  void Attach(VirtualControls& controls);
  // Handles pending window events; false when the player closed the window. F3 shows and
  // hides the developer overlay, F11 switches fullscreen.
  bool PumpEvents(Scene& scene, VirtualControls& controls);
  // Draws the scene, the interface, the on-screen controls and, while shown, the overlay.
  DrawCounts Render(const Scene& scene, const VirtualControls& controls);
  bool OverlayShown() const;
  void SetOverlayShown(bool shown);
  // The overlay's text (the frame statistics), kept until replaced.
  void SetOverlayText(std::string text);
  bool SaveScreenshot(const std::string& path);
  void Present();
  bool Vsync() const;
  // Whether the window has the keyboard focus, as the latest window events said.
  bool HasFocus() const;

private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace engine
