/*
 * Ties the window, the 3D renderer, the UI renderer and the interface's input into one object,
 * whose state lives in Parts. Attach gives the controls their first screen size and their question
 * about pointers, and PumpEvents keeps both up to date, offering input to the interface before the
 * controls. Render draws the layers from back to front and returns what they cost; Present then
 * shows the result. The overlay's text comes from outside through SetOverlayText and is drawn only
 * while the overlay is switched on.
 */
#include "platform/app/GameWindow.h"

#include "platform/app/AppOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/ControlShapes.h"
#include "platform/input/VirtualControls.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRenderer.h"

#include <SDL2/SDL.h>

namespace engine {

// Members are built from top to bottom and destroyed in reverse, so the window exists before both
// renderers and outlasts them; keep it first. The UiInput is only borrowed and must outlive this
// object.
struct GameWindow::Parts {
  Window window;
  Renderer renderer;
  UiRenderer ui;
  UiInput& uiInput;
  bool overlayShown = false;
  std::string overlayText;
  // Assumed until a focus event says otherwise.
  bool focused = true;

  Parts(const WindowOptions& windowOptions, UiRendererOptions uiOptions, UiInput& input)
      : window(windowOptions), renderer(), ui(std::move(uiOptions)), uiInput(input) {}
};

namespace {

WindowOptions MakeWindowOptions(const AppOptions& options) {
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.fullscreen = options.fullscreen;
  // A headless run never asks for vsync, whatever the options say, and its window stays hidden.
  w.vsync = options.vsync && !options.headless;
  w.hidden = options.headless;
  return w;
}

UiRendererOptions MakeUiOptions(const std::filesystem::path& contentRoot) {
  // The resolver outlives this call, so it captures the content root by value; a reference would
  // dangle.
  UiRendererOptions o;
  // Sprites follow the rule of every other resource path: they stay inside the content folder.
  o.resolveSprite = [contentRoot](const std::string& resourcePath) -> std::string {
    try {
      return Resources::ContentFile(contentRoot, resourcePath, ".png").string();
    } catch (const std::exception& e) {
      // Catching here keeps a bad sprite path from ending the frame with an exception. The warning
      // is keyed by the path, so each bad path has its own.
      Log::WarnOnce("sprite path " + resourcePath, e.what());
      return {};
    }
  };
  return o;
}

std::optional<PointerPhase> PhaseOf(InputEventType type) {
  // Events that are not about a pointer give nullopt, which tells PumpEvents to skip the
  // interface's pointer handling.
  switch (type) {
    case InputEventType::PointerDown: return PointerPhase::Down;
    case InputEventType::PointerMove: return PointerPhase::Move;
    case InputEventType::PointerUp: return PointerPhase::Up;
    default: return std::nullopt;
  }
}

std::optional<UiKey> UiKeyOf(const SDL_KeyboardEvent& key) {
  // Both Enter keys map to the same UiKey. Keys outside this list are not offered to the interface
  // and go straight on to the controls.
  switch (key.keysym.sym) {
    case SDLK_TAB: return UiKey::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return UiKey::Enter;
    case SDLK_SPACE: return UiKey::Space;
    case SDLK_UP: return UiKey::Up;
    case SDLK_DOWN: return UiKey::Down;
    case SDLK_LEFT: return UiKey::Left;
    case SDLK_RIGHT: return UiKey::Right;
    default: return std::nullopt;
  }
}

// The gamepad works the menus like the keyboard: the d-pad moves a focus that a button has (so it
// keeps walking the fighter otherwise), A presses the focused button, B backs out.
std::optional<UiNavigation> NavigationOf(const SDL_ControllerButtonEvent& pad, bool hasFocus) {
  // Without a focus every button gives nullopt, A and B included, so the interface is not called.
  switch (pad.button) {
    case SDL_CONTROLLER_BUTTON_A: return hasFocus ? std::optional(UiNavigation::Submit) : std::nullopt;
    case SDL_CONTROLLER_BUTTON_B: return hasFocus ? std::optional(UiNavigation::Cancel) : std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return hasFocus ? std::optional(UiNavigation::Up) : std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return hasFocus ? std::optional(UiNavigation::Down) : std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return hasFocus ? std::optional(UiNavigation::Left) : std::nullopt;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return hasFocus ? std::optional(UiNavigation::Right) : std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

GameWindow::GameWindow(const AppOptions& options, const std::filesystem::path& contentRoot, UiInput& uiInput)
    : _parts(std::make_unique<Parts>(MakeWindowOptions(options), MakeUiOptions(contentRoot), uiInput)) {
  // A failure here is only logged: the window already stands, and the game can run on keyboard and
  // pointer.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("no gamepad support: {}", SDL_GetError());
  Log::Info("window {}x{} on {} ({})", _parts->window.Width(), _parts->window.Height(), _parts->window.VideoDriver(),
            _parts->window.GlDescription());
}

// Defined here because unique_ptr needs the complete Parts to delete it, and the header only
// declares that type.
GameWindow::~GameWindow() = default;

void GameWindow::Provide(Runtime& runtime) {
  // The runtime gets plain pointers to members of Parts, so these services are valid only while
  // this GameWindow lives.
  runtime.Provide(&_parts->window);
  runtime.Provide(&_parts->renderer);

}

void GameWindow::Attach(VirtualControls& controls) {
  // Sets the size once by hand, because the controls and the interface would otherwise know none
  // until the first resize event.
  const float w = static_cast<float>(_parts->window.Width()), h = static_cast<float>(_parts->window.Height());
  controls.SetScreenSize(w, h);
  _parts->uiInput.SetScreenSize({w, h});
  UiInput& ui = _parts->uiInput;
  // The callback refers to the UiInput itself, not to this window or the local name, so the
  // UiInput must live as long as the controls may ask.
  controls.SetIsPointerTakenByUi([&ui](std::int64_t pointer, Vec2) { return ui.IsPointerOverUi(pointer); });
}

bool GameWindow::PumpEvents(Scene& scene, VirtualControls& controls) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      // The loop goes on after a quit, so the events still queued are handled before the caller
      // learns that the window was closed.
      open = false;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      // The window, the controls and the interface must all get the same new size, or presses
      // would be tested against an old layout.
      _parts->window.OnResized(e.window.data1, e.window.data2);
      controls.SetScreenSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
      _parts->uiInput.SetScreenSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
    }
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _parts->focused = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _parts->focused = true;
    // Key repeats are left out, so holding F11 or F3 switches once instead of flickering. Repeats
    // still reach TranslateEvent below.
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.sym == SDLK_F11) {
        _parts->window.SetFullscreen(!_parts->window.IsFullscreen());
        // The display and the controls lay out for the new size at once, whether or not a
        // window manager reports it.
        const float w = static_cast<float>(_parts->window.Width()), h = static_cast<float>(_parts->window.Height());
        controls.SetScreenSize(w, h);
        _parts->uiInput.SetScreenSize({w, h});
      }
      if (e.key.keysym.sym == SDLK_F3) _parts->overlayShown = !_parts->overlayShown;
      // A Space that pressed a focused button is not also a jump.
      if (auto key = UiKeyOf(e.key); key && _parts->uiInput.HandleKey(scene, *key)) continue;
    }
    if (e.type == SDL_CONTROLLERBUTTONDOWN) {
      if (auto nav = NavigationOf(e.cbutton, _parts->uiInput.Focused() != nullptr)) _parts->uiInput.HandleNavigation(scene, *nav);
    }
    // Gives nothing for an event that means nothing to the controls, such as one that was fully
    // handled above.
    const auto event = controls.TranslateEvent(&e);
    if (!event) continue;
    // The interface sees a pointer first, so the controls know whether it took the press.
    if (auto phase = PhaseOf(event->_type)) _parts->uiInput.HandlePointer(scene, {event->_pointer, event->_position, *phase});
    controls.HandleInput(*event);
  }
  return open;
}

DrawCounts GameWindow::Render(const Scene& scene, const VirtualControls& controls) {
  const int w = _parts->window.DrawableWidth(), h = _parts->window.DrawableHeight();
  DrawCounts counts;
  // The UI renderer reports only its latest pass, so this must run after each pass, before the
  // next one replaces the figures.
  auto countUi = [&] {
    counts.drawCalls += _parts->ui.LastDrawCalls();
    counts.triangles += _parts->ui.LastTriangles();
  };
  _parts->renderer.RenderScene(scene, w, h);
  const RenderStats& scene3d = _parts->renderer.LastStats();
  counts.drawCalls = scene3d.drawCalls;
  // A shadow and a particle count as two triangles each, and 1 is added per frame. With 1000 scene
  // triangles, 500 outline triangles, 10 shadows and 20 particles the sum is 1000 + 500 + 60 + 1 =
  // 1561.
  counts.triangles = scene3d.triangles + scene3d.outlineTriangles + 2LL * (scene3d.shadows + scene3d.particles) + 1;
  _parts->ui.Draw(scene, w, h);
  countUi();
  const auto shapes = BuildControlShapes(controls.OnScreen());
  if (!shapes.empty()) {
    // The controls lay out in window units; the drawable may be larger on dense screens.
    const float sx = static_cast<float>(w) / _parts->window.Width(), sy = static_cast<float>(h) / _parts->window.Height();
    // The vertices are scaled into a copy: in a window 1280 wide with a drawable of 2560, x = 100
    // becomes 200.
    std::vector<UiVertex> triangles;
    triangles.reserve(shapes.size());
    for (const ShapeVertex& v : shapes) triangles.push_back({{v._position.x * sx, v._position.y * sy}, v._color});
    _parts->ui.DrawTriangles(triangles, w, h);
    countUi();
  }
  if (_parts->overlayShown && !_parts->overlayText.empty()) {
    // Sizes are relative to a height of 720: at 1080 the scale is 1.5, giving a margin of 12 and a
    // text size of 22.5.
    const float scale = static_cast<float>(h) / 720.0f;
    _parts->ui.DrawPanel(_parts->overlayText, Vec2(8 * scale), 15 * scale, w, h);
    countUi();
  }
  return counts;
}

bool GameWindow::OverlayShown() const { return _parts->overlayShown; }

void GameWindow::SetOverlayShown(bool shown) { _parts->overlayShown = shown; }

void GameWindow::SetOverlayText(std::string text) { _parts->overlayText = std::move(text); }

bool GameWindow::SaveScreenshot(const std::string& path) {
  const bool saved = _parts->renderer.SaveScreenshotPng(path);
  if (saved) Log::Info("screenshot written to {}", path);
  return saved;
}

// Render only draws; the frame reaches the screen with this swap.
void GameWindow::Present() { _parts->window.SwapBuffers(); }

// The window's own answer, which the pacing can rely on more than the option that was asked for.
bool GameWindow::Vsync() const { return _parts->window.Vsync(); }

bool GameWindow::HasFocus() const { return _parts->focused; }

}  // namespace engine
