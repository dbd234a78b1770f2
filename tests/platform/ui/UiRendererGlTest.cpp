// The renderer on a real GL context: a canvas with a sprite, a half-filled bar and texts is
// drawn offscreen, read back and checked; the picture goes to docs/screenshots/ui-canvas.png.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glew.h>
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

using namespace engine;

namespace {

// A surfaceless EGL context with GL 3.3 core, drawing into its own framebuffer object.
class OffscreenGl {
public:
  ~OffscreenGl() {
    if (_framebuffer) {
      glDeleteFramebuffers(1, &_framebuffer);
      glDeleteRenderbuffers(1, &_colour);
    }
    if (_context != EGL_NO_CONTEXT) {
      eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(_display, _context);
    }
    // The display stays initialised: terminating it unloads Mesa's driver, which then shows
    // its own process-lifetime allocations as leaks in sanitizer builds.
  }

  // Empty on success, otherwise why no context could be made.
  std::string Create(int width, int height) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) _display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr)) {
      _display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
      if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr)) return "no EGL display";
    }
    if (!eglBindAPI(EGL_OPENGL_API)) return "EGL cannot bind desktop OpenGL";
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    if (!eglChooseConfig(_display, configAttributes, &config, 1, &count) || count == 0) return "no EGL config";
    const EGLint contextAttributes[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (_context == EGL_NO_CONTEXT) return "no GL 3.3 core context";
    if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) return "cannot make the context current";
    glewExperimental = GL_TRUE;
    GLenum status = glewInit();
    // Without a GLX display GLEW says so (code 4) after loading the functions.
    if (status != GLEW_OK && !(status == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays))
      return "GLEW failed with code " + std::to_string(status);
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return "framebuffer incomplete";
    glViewport(0, 0, width, height);
    return {};
  }

private:
  EGLDisplay _display = EGL_NO_DISPLAY;
  EGLContext _context = EGL_NO_CONTEXT;
  GLuint _framebuffer = 0, _colour = 0;
};

constexpr int kWidth = 960, kHeight = 540;  // half the reference resolution: canvas scale 0.5

struct Rgba {
  int r, g, b, a;
};

// Pixels as read back: row 0 at the bottom, as the layout's y axis.
struct Picture {
  std::vector<unsigned char> pixels;
  Rgba At(int x, int y) const {
    const unsigned char* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  int CountBright(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgba c = At(x, y);
        n += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return n;
  }
  void Save(const std::string& path) const {
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = kWidth * 4;
    for (int y = 0; y < kHeight; ++y) std::copy_n(&pixels[(kHeight - 1 - y) * row], row, &flipped[y * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    stbi_write_png(path.c_str(), kWidth, kHeight, 4, flipped.data(), static_cast<int>(row));
  }
};

// A 64x64 sprite: orange on the left half, green on the right.
std::string WriteSprite() {
  std::string path = (std::filesystem::temp_directory_path() / ("citrus-ui-test-sprite-" + std::to_string(::getpid()) + ".png")).string();
  std::vector<unsigned char> pixels(64 * 64 * 4);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      unsigned char* p = &pixels[(y * 64 + x) * 4];
      bool left = x < 32;
      p[0] = left ? 255 : 40;
      p[1] = left ? 140 : 200;
      p[2] = left ? 0 : 60;
      p[3] = 255;
    }
  stbi_write_png(path.c_str(), 64, 64, 4, pixels.data(), 64 * 4);
  return path;
}

Object* Element(Scene& scene, const char* name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                Vec2 position, Vec2 size) {
  Object* o = scene.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Set(anchorMin, anchorMax, pivot, position, size);
  return o;
}

Text* Label(Object* o, const std::string& s, float size, const char* alignment, bool bold, Color color) {
  Text* t = o->AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetAlignment(alignment);
  t->SetBold(bold);
  t->SetColor(color);
  return t;
}

// The HUD-and-menu sample the test draws.
void BuildCanvas(Scene& scene) {
  Object* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  Object* backdrop = Element(scene, "Backdrop", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop->AddComponent<Image>()->SetColor({0.08f, 0.10f, 0.18f, 1});

  Object* title = Element(scene, "Title", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -60}, {1400, 160});
  Label(title, "CITRUS BRAWL", 120, "MiddleCenter", true, {1, 1, 1, 1})->SetOutline(true, {0.9f, 0.45f, 0.05f, 1});

  Object* portrait = Element(scene, "Portrait", canvas, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {120, 0}, {256, 320});
  auto* sprite = portrait->AddComponent<Image>();
  sprite->SetSprite("portrait");
  sprite->SetPreserveAspect(true);  // 256x256 in the middle of the 256x320 rect

  Object* bar = Element(scene, "HealthBar", canvas, {0, 0}, {0, 0}, {0, 0}, {120, 120}, {800, 60});
  bar->AddComponent<Image>()->SetColor({0.25f, 0.25f, 0.25f, 1});
  Object* fill = Element(scene, "Fill", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->SetColor({0.9f, 0.1f, 0.1f, 1});
  fillImage->SetFillAmount(0.5f);
  Object* barLabel = Element(scene, "HealthLabel", bar, {0, 1}, {0, 1}, {0, 0}, {0, 8}, {800, 50});
  Label(barLabel, "Player 1", 40, "LowerLeft", false, {1, 1, 1, 1})->SetShadow(true);

  Object* score = Element(scene, "Score", canvas, {1, 1}, {1, 1}, {1, 1}, {-60, -260}, {600, 80});
  Label(score, "Score 12,500", 56, "MiddleRight", false, {1, 0.85f, 0.2f, 1});

  Object* ko = Element(scene, "KO", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 40}, {500, 160});
  Text* koText = Label(ko, "K.O.!", 110, "MiddleCenter", true, {1, 0.3f, 0.2f, 1});
  koText->SetRotation(12);
  koText->SetShadow(true);

  Object* play = Element(scene, "Play", canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {300, 130}, {360, 110});
  play->AddComponent<Image>()->SetColor({0.95f, 0.55f, 0.1f, 1});
  play->AddComponent<Button>();
  Object* playLabel = Element(scene, "Label", play, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Label(playLabel, "PLAY", 60, "MiddleCenter", true, {1, 1, 1, 1});

  Object* hidden = Element(scene, "Hidden", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  hidden->AddComponent<Image>()->SetColor({1, 0, 1, 1});  // would cover everything
  hidden->SetActive(false);
}

}  // namespace

TEST(UiRendererGl, DrawsACanvasOffscreen) {
  OffscreenGl gl;
  if (std::string why = gl.Create(kWidth, kHeight); !why.empty()) {
    const char* require = std::getenv("CITRUS_REQUIRE_GL");
    if (require && std::string(require) == "1") FAIL() << "no GL context: " << why;
    GTEST_SKIP() << "no GL context: " << why;
  }
  Runtime runtime;
  Scene scene(runtime);
  BuildCanvas(scene);
  std::string spritePath = WriteSprite();
  UiRendererOptions options;
  options.resolveSprite = [spritePath](const std::string& path) { return path == "portrait" ? spritePath : path; };
  UiRenderer renderer(options);

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // The 3D pass leaves depth testing on and blending off; the renderer must hand them back so.
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  renderer.Draw(scene, kWidth, kHeight);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_LE(renderer.LastDrawCalls(), 12);  // batched: a run per texture change, not per quad

  Picture picture;
  picture.pixels.resize(kWidth * kHeight * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
  std::filesystem::create_directories(std::string(CITRUS_SOURCE_DIR) + "/docs/screenshots");
  picture.Save(std::string(CITRUS_SOURCE_DIR) + "/docs/screenshots/ui-canvas.png");

  // Backdrop (the hidden magenta panel is not drawn).
  Rgba empty = picture.At(900, 10);
  EXPECT_LT(empty.r, 40);
  EXPECT_GT(empty.b, 30);
  // Health bar at (60,60)-(460,90) in pixels: red up to its middle, grey after.
  Rgba filled = picture.At(100, 75), unfilled = picture.At(400, 75);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.g, 60);
  EXPECT_NEAR(unfilled.r, 64, 8);
  EXPECT_NEAR(unfilled.g, 64, 8);
  EXPECT_GT(picture.At(255, 75).r, 200);  // the fill ends at 260
  EXPECT_LT(picture.At(265, 75).r, 100);
  // Portrait: 128x128 pixels at (60,206); orange left, green right, nothing above it.
  Rgba orange = picture.At(90, 270), green = picture.At(160, 270);
  EXPECT_GT(orange.r, 230);
  EXPECT_NEAR(orange.g, 140, 10);
  EXPECT_LT(green.r, 60);
  EXPECT_GT(green.g, 180);
  EXPECT_LT(picture.At(90, 340).r, 40);  // preserve aspect leaves the top of the rect empty
  // Title in (130,430)-(830,510): white strokes, an orange rim, and gaps between letters.
  int titleWhite = picture.CountBright(130, 430, 830, 510);
  EXPECT_GT(titleWhite, 3000);
  EXPECT_LT(titleWhite, 700 * 80 / 2);
  // Play button at (540,65)-(720,120): orange with a white label in the middle.
  Rgba buttonEdge = picture.At(545, 70);
  EXPECT_GT(buttonEdge.r, 220);
  EXPECT_NEAR(buttonEdge.g, 140, 12);
  EXPECT_GT(picture.CountBright(570, 70, 690, 115), 300);
  EXPECT_EQ(picture.CountBright(543, 67, 558, 118), 0);  // the label is centred, clear of the edge
}

TEST(UiRendererGl, TheFocusedButtonWearsAFramePlainToSee) {
  OffscreenGl gl;
  if (std::string why = gl.Create(kWidth, kHeight); !why.empty()) {
    const char* require = std::getenv("CITRUS_REQUIRE_GL");
    if (require && std::string(require) == "1") FAIL() << "no GL context: " << why;
    GTEST_SKIP() << "no GL context: " << why;
  }
  Runtime runtime;
  Scene scene(runtime);
  BuildCanvas(scene);
  UiRenderer renderer(UiRendererOptions{});
  Button* play = scene.Find("Canvas")->FindChild("Play")->GetComponent<Button>();
  auto draw = [&] {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(scene, kWidth, kHeight);
    Picture picture;
    picture.pixels.resize(kWidth * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
  };
  // The button covers (540,65)-(720,120); its frame lies a few pixels outside on every side.
  auto yellowAround = [](const Picture& p) {
    int sides = 0;
    for (auto [x, y] : {std::pair{630, 60}, std::pair{630, 124}, std::pair{535, 92}, std::pair{724, 92}}) {
      const Rgba c = p.At(x, y);
      sides += c.r > 200 && c.g > 170 && c.b < 90;
    }
    return sides;
  };
  EXPECT_EQ(yellowAround(draw()), 0) << "no frame without the focus";
  play->SetFocused(true);
  EXPECT_EQ(yellowAround(draw()), 4) << "the focused button is framed on all four sides";
  play->SetInteractable(false);
  EXPECT_EQ(yellowAround(draw()), 0) << "a locked button shows no focus";
}
