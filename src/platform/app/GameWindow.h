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
  // Handles pending window events; false when the player closed the window.
  bool PumpEvents(Scene& scene, VirtualControls& controls);
  void Render(const Scene& scene, const VirtualControls& controls);
  bool SaveScreenshot(const std::string& path);
  void Present();
  bool Vsync() const;

private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace engine
