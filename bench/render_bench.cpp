// Frame cost of the renderer at 1280x720 offscreen: a street with 30 fighter-sized figures of
// 15 parts each, blob shadows and a few effects. Reports frames per second and draw calls.
// CITRUS_RENDER_SCREENSHOT=<file.png> also saves the first frame.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// Builds a street scene out of primitive meshes, optionally lays an interface over it, and times
// whole frames drawn into an offscreen target of this size. BuildStreet hands back the limb pivots
// it collected from each fighter, and RenderStreet turns them before every frame so that the
// figures keep moving. The scene is stepped first, then drawn, then the interface goes on top.
// Setup, a few warm-up frames and one first draw happen before timing begins.
constexpr int kWidth = 1280, kHeight = 720;

// The mesh name doubles as the object's name, and a null parent puts the part at the top of the
// scene. The renderer is returned so that callers can adjust outline, glow or shine on the one
// part.
MeshRenderer* Part(Scene& scene, Object* parent, const char* mesh, Vec3 position, Vec3 size, Color color) {
  Object* o = scene.CreateObject(mesh, parent);
  o->SetLocalPosition(position);
  auto* r = o->AddComponent<MeshRenderer>();
  r->_mesh = mesh;
  r->_size = size;
  r->_color = color;
  return r;
}

// A fighter of 15 primitive parts on a small rig; returns the limbs that swing.
std::vector<Object*> Fighter(Scene& scene, Vec3 at, Color shirt, Color trousers, Color skin, Color hair) {
  Object* root = scene.CreateObject("Fighter");
  root->SetPosition(at);
  // Fighters beyond z = 0 are turned right round, so the two halves of the crowd face each other:
  // with BuildStreet's spacing the first 15 keep their heading and the last 15, from z = 0.25 on,
  // are turned.
  root->SetLocalEulerAngles({0, at.z > 0 ? 180.0f : 0.0f, 0});
  auto* blob = scene.CreateObject("Shadow", root)->AddComponent<BlobShadow>();
  blob->_size = 1.3f;
  blob->_opacity = 0.55f;
  Part(scene, root, "roundedBox", {0, 1.0f, 0}, {0.5f, 0.35f, 0.62f}, trousers);    // hips
  Part(scene, root, "roundedBox", {0, 1.42f, 0}, {0.55f, 0.62f, 0.75f}, shirt);     // chest
  Part(scene, root, "sphere", {0, 1.98f, 0}, {0.46f, 0.5f, 0.46f}, skin);           // head
  Part(scene, root, "roundedBox", {-0.04f, 2.16f, 0}, {0.46f, 0.2f, 0.48f}, hair);  // hair
  std::vector<Object*> limbs;
  for (float side : {-1.0f, 1.0f}) {
    // An empty pivot at the joint, with the arm parts hanging below it. Rotating the pivot swings
    // the whole arm from the shoulder; the hip below works the same way.
    Object* shoulder = scene.CreateObject("Shoulder", root);
    shoulder->SetLocalPosition({0, 1.62f, side * 0.47f});
    Part(scene, shoulder, "capsule", {0, -0.2f, 0}, {0.2f, 0.5f, 0.2f}, shirt);     // upper arm
    Part(scene, shoulder, "capsule", {0.08f, -0.55f, 0}, {0.17f, 0.45f, 0.17f}, skin);  // forearm
    Part(scene, shoulder, "sphere", {0.1f, -0.82f, 0}, {0.2f, 0.2f, 0.2f}, skin);   // fist
    Object* hip = scene.CreateObject("Hip", root);
    hip->SetLocalPosition({0, 0.9f, side * 0.17f});
    Part(scene, hip, "capsule", {0, -0.22f, 0}, {0.24f, 0.5f, 0.24f}, trousers);    // thigh
    Part(scene, hip, "capsule", {0, -0.6f, 0}, {0.2f, 0.46f, 0.2f}, trousers);      // shin
    Part(scene, hip, "roundedBox", {0.08f, -0.85f, 0}, {0.34f, 0.12f, 0.2f}, Color(0.15f, 0.12f, 0.1f));  // shoe
    limbs.push_back(shoulder);
    limbs.push_back(hip);
  }
  return limbs;
}

// The pointers do not own their objects and are usable only while the scene keeps them. Four limbs
// for each of 30 fighters make 120 entries.
struct BenchStreet {
  std::vector<Object*> limbs;
};

BenchStreet BuildStreet(Scene& scene) {
  BenchStreet street;
  Object* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->SetPosition({13, 3, 0});
  camera->SetLocalEulerAngles({6.3f, -90, 0});
  camera->AddComponent<Camera>();
  Object* sun = scene.CreateObject("Sun");
  sun->SetLocalEulerAngles({40, -115, 0});
  sun->AddComponent<DirectionalLight>();

  Part(scene, nullptr, "plane", {3, 0, 0}, {20, 1, 300}, Color(0.38f, 0.39f, 0.45f))->_castsOutline = false;
  // 41 stripes from z = -80 to 80. They lie 0.005 above the road, since surfaces at the same
  // height would flicker against each other.
  for (int i = -20; i <= 20; ++i)  // lane markings
    Part(scene, nullptr, "plane", {0.5f, 0.005f, i * 4.0f}, {0.15f, 1, 1.6f}, Color(0.9f, 0.88f, 0.8f))->_castsOutline = false;
  Part(scene, nullptr, "box", {-5.5f, 0.12f, 0}, {3, 0.24f, 300}, Color(0.62f, 0.58f, 0.54f));
  Part(scene, nullptr, "box", {5.0f, 0.12f, 0}, {2, 0.24f, 300}, Color(0.62f, 0.58f, 0.54f));
  const Color houses[] = {{0.93f, 0.58f, 0.36f}, {0.52f, 0.76f, 0.62f}, {0.95f, 0.82f, 0.5f},
                          {0.6f, 0.64f, 0.88f},  {0.88f, 0.5f, 0.55f},  {0.7f, 0.82f, 0.86f}};
  for (int i = 0; i < 16; ++i) {
    // The remainder varies the heights without random numbers, so every run draws the same street:
    // 5.5, 7.5, 9.5, 6.5, 8.5, then again from the start.
    float z = -48 + i * 6.2f, height = 5.5f + float((i * 7) % 5);
    Color c = houses[i % 6];
    Part(scene, nullptr, "box", {-10, height * 0.5f, z}, {5, height, 5.8f}, c);
    Part(scene, nullptr, "box", {-10, height + 0.15f, z}, {5.4f, 0.3f, 6.1f}, Color(c.r * 0.6f, c.g * 0.55f, c.b * 0.55f));
    // One window strip for each full 2.6 of height: a house of 5.5 gets two, one of 9.5 gets
    // three. At x = -7.45 they stand slightly proud of the house front at -7.5.
    for (int floor = 0; floor < int(height / 2.6f); ++floor)
      Part(scene, nullptr, "box", {-7.45f, 1.6f + floor * 2.6f, z}, {0.12f, 1.2f, 2.6f}, Color(0.32f, 0.48f, 0.62f))
          ->_castsOutline = false;
    Part(scene, nullptr, "box", {-7.45f, 0.9f, z + 2.0f}, {0.14f, 1.8f, 0.9f}, Color(0.45f, 0.3f, 0.22f));  // door
  }
  for (int i = 0; i < 6; ++i) {  // crates, barrels, a lamp post
    float z = -13 + i * 5.3f;
    Part(scene, nullptr, i % 2 ? "roundedBox" : "cylinder", {-3.2f, 0.55f, z}, {0.9f, 1.1f, 0.9f},
         i % 2 ? Color(0.74f, 0.5f, 0.26f) : Color(0.78f, 0.22f, 0.2f));
    Part(scene, nullptr, "cylinder", {4.6f, 2.2f, z * 1.3f}, {0.16f, 4.4f, 0.16f}, Color(0.25f, 0.28f, 0.32f));
    Part(scene, nullptr, "sphere", {4.6f, 4.5f, z * 1.3f}, {0.45f, 0.45f, 0.45f}, Color(1, 0.95f, 0.7f))->_emissive =
        Color(0.5f, 0.45f, 0.25f);
  }
  const Color shirts[] = {{0.2f, 0.45f, 0.85f}, {0.85f, 0.25f, 0.25f}, {0.25f, 0.7f, 0.35f}, {0.95f, 0.7f, 0.2f},
                          {0.6f, 0.3f, 0.75f}};
  const Color skins[] = {{0.96f, 0.78f, 0.62f}, {0.76f, 0.55f, 0.4f}, {0.55f, 0.38f, 0.28f}};
  for (int i = 0; i < 30; ++i) {
    // Spreads the crowd over five lanes in the order -2.2, 0, 2.2, -1.1, 1.1 while z advances by
    // 0.95, so neighbours in the row never share a lane.
    Vec3 at(-2.2f + float((i * 7) % 5) * 1.1f, 0, -14.0f + float(i) * 0.95f);
    auto limbs = Fighter(scene, at, shirts[i % 5], Color(0.22f, 0.22f, 0.32f), skins[i % 3], Color(0.2f, 0.12f, 0.08f));
    street.limbs.insert(street.limbs.end(), limbs.begin(), limbs.end());
  }
  Object* pickup = scene.CreateObject("Pickup");
  pickup->SetPosition({1.5f, 0.35f, 2.5f});
  auto* orange = Part(scene, pickup, "sphere", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Color(1, 0.6f, 0.1f));
  orange->_shining = true;
  pickup->AddComponent<ParticleEffect>()->_preset = "PickupSparkle";
  // Looped, like the two effects below, because the number of measured frames is not known in
  // advance.
  pickup->GetComponent<ParticleEffect>()->_loop = true;
  Object* dust = scene.CreateObject("Dust");
  dust->SetPosition({0.5f, 0, -3});
  dust->AddComponent<ParticleEffect>()->_preset = "DustLand";
  dust->GetComponent<ParticleEffect>()->_loop = true;
  Object* hit = scene.CreateObject("Hit");
  hit->SetPosition({0.0f, 1.5f, 0.9f});
  hit->AddComponent<ParticleEffect>()->_preset = "HitFlash";
  hit->GetComponent<ParticleEffect>()->_loop = true;
  return street;
}

// One point serves as all three leading arguments of Set, so callers give just a corner or centre
// and an offset from it.
Object* UiElement(Scene& scene, Object* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  Object* o = scene.CreateObject("Element", parent);
  o->AddComponent<RectTransform>()->Set(anchor, anchor, anchor, position, size);
  return o;
}

Text* Label(Scene& scene, Object* parent, Vec2 anchor, Vec2 position, const char* text, float size) {
  auto* t = UiElement(scene, parent, anchor, position, {600, size * 1.4f})->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetOutline(true);
  return t;
}

// A full in-level display: portraits, health and power bars, enemy status, orange count, level
// progress, combo and hit texts, pause button.
void BuildHud(Scene& scene) {
  Object* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  for (int side = 0; side < 2; ++side) {
    const Vec2 corner(float(side), 1);
    // Mirrors the right-hand panel: its offsets run leftwards from the top right corner, so 40
    // becomes -40.
    const float dir = side ? -1.0f : 1.0f;
    UiElement(scene, canvas, corner, {dir * 40, -40}, {140, 140})->AddComponent<Image>()->SetColor(Color(0.9f, 0.6f, 0.2f));
    UiElement(scene, canvas, corner, {dir * 200, -50}, {520, 44})->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.1f, 0.7f));
    // Inset by 4 from the dark backing on every side: 512 by 36 within 520 by 44.
    auto* health = UiElement(scene, canvas, corner, {dir * 204, -54}, {512, 36})->AddComponent<Image>();
    health->SetColor(Color(0.9f, 0.15f, 0.1f));
    health->SetFillAmount(0.7f);
    auto* power = UiElement(scene, canvas, corner, {dir * 204, -104}, {380, 20})->AddComponent<Image>();
    power->SetColor(Color(0.2f, 0.6f, 1));
    power->SetFillAmount(0.4f);
    Label(scene, canvas, corner, {dir * 200, -140}, side ? "BIG TONY" : "PLAYER ONE", 36);
  }
  Label(scene, canvas, {0.5f, 1}, {0, -30}, "% 42.5", 44);
  auto* bar = UiElement(scene, canvas, {0.5f, 1}, {0, -90}, {600, 18})->AddComponent<Image>();
  bar->SetFillAmount(0.425f);
  Label(scene, canvas, {0, 0}, {40, 40}, "x 1250", 48);
  Label(scene, canvas, {0.5f, 0.5f}, {300, 200}, "3 HIT COMBO!", 72)->SetRotation(12);
  Label(scene, canvas, {0.5f, 0.5f}, {-200, 260}, "GO!", 96);
  UiElement(scene, canvas, {1, 0}, {-60, 60}, {110, 110})->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
}

void RenderStreet(benchmark::State& state, bool withHud) {
  WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.width = kWidth;
  options.height = kHeight;
  // Created before the renderer and the target, which need its graphics context, and as the
  // earlier local it is also destroyed after them.
  Window window(options);
  Renderer renderer;
  RenderTarget target(kWidth, kHeight);
  Runtime runtime;
  Scene scene(runtime);
  BenchStreet street = BuildStreet(scene);
  // Stays null without the interface, and the later checks on it decide whether anything is drawn
  // or counted for it.
  std::unique_ptr<UiRenderer> hud;
  if (withHud) {
    BuildHud(scene);
    hud = std::make_unique<UiRenderer>();
  }
  for (int i = 0; i < 6; ++i) runtime.Frame(scene, 1.0 / 60);  // let the effects get going
  target.Bind();
  // An untimed first draw, so that work done only on first use stays out of the results.
  renderer.RenderScene(scene, kWidth, kHeight);
  // Saved before the interface is ever drawn, so the picture shows the street alone in both
  // variants.
  if (const char* shot = std::getenv("CITRUS_RENDER_SCREENSHOT")) renderer.SaveScreenshotPng(shot);

  double swing = 0;
  for (auto _ : state) {
    // Advances by a fixed step rather than by measured time, so the sequence of poses is the same
    // on a fast or slow machine.
    swing += 1.0 / 60;
    // The index shifts each limb's phase by one radian, so limbs do not swing in unison; the angle
    // stays within 30 degrees either way.
    for (std::size_t i = 0; i < street.limbs.size(); ++i)
      street.limbs[i]->SetLocalEulerAngles({0, 0, float(std::sin(swing * 6 + double(i)) * 30)});
    runtime.Frame(scene, 1.0 / 60);
    renderer.RenderScene(scene, kWidth, kHeight);
    if (hud) hud->Draw(scene, kWidth, kHeight);
    // Inside the loop, so that its cost counts towards the frame.
    renderer.Finish();
  }
  if (hud) state.counters["hudDrawCalls"] = hud->LastDrawCalls();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  // This and the counters below are plain values read once after the loop, not rates or sums over
  // the iterations.
  state.counters["drawCalls"] = renderer.LastStats().drawCalls;
  state.counters["meshes"] = renderer.LastStats().meshes;
  state.counters["triangles"] = renderer.LastStats().triangles;
  state.counters["particles"] = renderer.LastStats().particles;
}
// The benchmark macro takes a function of the state alone, so each variant gets a thin wrapper
// that fixes the flag.
void StreetWithThirtyFighters(benchmark::State& state) { RenderStreet(state, false); }
void StreetWithThirtyFightersAndHud(benchmark::State& state) { RenderStreet(state, true); }
// Wall-clock time is used for both the timing and the fps rate, because time spent waiting on the
// graphics side would not show up as processor time.
BENCHMARK(StreetWithThirtyFighters)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StreetWithThirtyFightersAndHud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
