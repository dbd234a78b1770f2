// clip_preview: renders poses of the fighters' clips side by side into one PNG strip, so a clip
// can be looked at without running the game. A humanoid body (a look from
// content/fighters/looks) is posed by a real Animator and drawn offscreen.
//
//   clip_preview [options] <item>...
//     <item>            Clip             N frames spread over the clip (--frames)
//                       Clip@t1,t2,...   the clip at those times (seconds)
//                       state:Name       the Humanoid controller's state, N frames over its
//                                        first pass (parameters from --set)
//                       Clip+Partner     a grab step: Clip on the fighter and Partner on the
//                       Clip+Partner@t,… victim held --gap ahead of it, facing it, both at the
//                                        same time (as the grab plays them, in step)
//     --look <Name>     Hero (default), Heroine, Punk, PunkGirl, Thug, Tracksuit, Boss
//     --partner <Name>  the victim's look in grab items (default Thug)
//     --gap <units>     how far ahead the victim is held (default 0.7, the collar grab's)
//     --side <side>     game (default: the game's camera, the fighter's left side), far,
//                       front, three-quarter
//     --frames <N>      frames per item without times (default 4)
//     --size <W>x<H>    size of one frame (default 320x440)
//     --set <P>=<v>     a controller parameter for state items (float, or true/false)
//     --out <file.png>  default clip-preview.png
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/render/rig/FighterLooks.h"
#include "platform/render/rig/HumanoidBody.h"
#include "platform/resources/Resources.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

struct Item {
  std::string clip;          // a clip name, or empty for a state
  std::string partner;       // the held victim's clip in a grab item, else empty
  std::string state;         // a Humanoid controller state
  std::vector<float> times;  // empty: spread --frames over the clip
};

struct Options {
  std::string look = "Hero";
  std::string partnerLook = "Thug";
  float gap = 0.7f;
  std::string side = "game";
  int frames = 4;
  int width = 320, height = 440;
  std::string out = "clip-preview.png";
  std::vector<std::pair<std::string, std::string>> parameters;
  std::vector<Item> items;
};

std::vector<float> Times(const std::string& list) {
  std::vector<float> times;
  std::size_t at = 0;
  while (at <= list.size()) {
    const std::size_t comma = list.find(',', at);
    const std::string part = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (!part.empty()) times.push_back(std::stof(part));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return times;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--look") o.look = value();
    else if (arg == "--side") o.side = value();
    else if (arg == "--partner") o.partnerLook = value();
    else if (arg == "--gap") o.gap = std::stof(value());
    else if (arg == "--frames") o.frames = std::max(1, std::stoi(value()));
    else if (arg == "--out") o.out = value();
    else if (arg == "--size") {
      const std::string v = value();
      const auto x = v.find('x');
      if (x == std::string::npos) throw std::runtime_error("--size takes <width>x<height>");
      o.width = std::stoi(v.substr(0, x));
      o.height = std::stoi(v.substr(x + 1));
    } else if (arg == "--set") {
      const std::string v = value();
      const auto eq = v.find('=');
      if (eq == std::string::npos) throw std::runtime_error("--set takes <parameter>=<value>");
      o.parameters.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (!arg.empty() && arg[0] == '-') {
      throw std::runtime_error("unknown option " + arg);
    } else {
      Item item;
      if (arg.rfind("state:", 0) == 0) {
        item.state = arg.substr(6);
      } else {
        const auto at = arg.find('@');
        item.clip = arg.substr(0, at);
        if (at != std::string::npos) item.times = Times(arg.substr(at + 1));
        if (const auto plus = item.clip.find('+'); plus != std::string::npos) {
          item.partner = item.clip.substr(plus + 1);
          item.clip = item.clip.substr(0, plus);
        }
      }
      o.items.push_back(std::move(item));
    }
  }
  if (o.items.empty()) throw std::runtime_error("name at least one clip or state (see the header of main.cpp)");
  return o;
}

// Camera position and yaw for a side, around a fighter at the origin facing +z.
std::pair<Vec3, float> CameraFor(const std::string& side) {
  const float d = 4.6f, h = 1.05f;
  if (side == "game") return {{d, h, 0}, -90.0f};
  if (side == "far") return {{-d, h, 0}, 90.0f};
  if (side == "front") return {{0, h, d}, 180.0f};
  if (side == "three-quarter") return {{d * 0.71f, h, d * 0.71f}, -135.0f};
  throw std::runtime_error("--side is game, far, front or three-quarter, not " + side);
}

// A one-state controller that plays a single clip.
std::shared_ptr<const AnimatorController> SingleClip(AnimationAssets& assets, const std::string& clipPath) {
  nlohmann::json json = {{"layers", {{{"name", "Preview"}, {"states", {{{"name", "Preview"}, {"clip", clipPath}}}}}}}};
  return AnimatorController::FromJson(json, "(preview of " + clipPath + ")",
                                      [&](const std::string& path) { return assets.Clip(path); });
}

void ApplyParameters(Animator& animator, const Options& options) {
  for (const auto& [name, value] : options.parameters) {
    const auto& controller = *animator.Controller();
    const int index = controller.FindParameter(name);
    if (index < 0) throw std::runtime_error("the controller has no parameter " + name);
    switch (controller.Parameters()[index].type) {
      case AnimatorController::ParameterType::Float: animator.SetFloat(name, std::stof(value)); break;
      case AnimatorController::ParameterType::Bool: animator.SetBool(name, value == "true" || value == "1"); break;
      case AnimatorController::ParameterType::Trigger: animator.SetTrigger(name); break;
    }
  }
}

void Blit(PixelBuffer& strip, const PixelBuffer& frame, int x0) {
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::size_t from = (std::size_t(y) * frame.width + x) * 4;
      const std::size_t to = (std::size_t(y) * strip.width + x0 + x) * 4;
      for (int c = 0; c < 4; ++c) strip.rgba[to + c] = frame.rgba[from + c];
      strip.rgba[to + 3] = 255;
    }
  for (int y = 0; y < strip.height; ++y)  // a dark rule between frames
    for (int c = 0; c < 3; ++c) strip.rgba[(std::size_t(y) * strip.width + x0) * 4 + c] = 40;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = Parse(argc, argv);
    const FighterLook* look = FighterLooks::Find(options.look);
    if (!look) throw std::runtime_error("no look named " + options.look);

    WindowOptions windowOptions;
    windowOptions.hidden = true;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.vsync = false;
    Window window(windowOptions);
    Renderer renderer;
    RenderTarget target(options.width, options.height);

    Resources resources{std::string(CITRUS_CONTENT_DIR)};
    AnimationAssets assets(resources);
    Runtime runtime;
    runtime.Provide<AnimationAssets>(&assets);
    Scene scene(runtime);

    Object* sun = scene.CreateObject("Sun");
    sun->SetLocalEulerAngles({40, -115, 0});
    sun->AddComponent<DirectionalLight>();
    auto* road = scene.CreateObject("Road")->AddComponent<MeshRenderer>();
    road->_mesh = "plane";
    road->_size = {12, 1, 12};
    road->_color = Color(0.42f, 0.43f, 0.48f);
    road->_castsOutline = false;
    const auto [cameraAt, cameraYaw] = CameraFor(options.side);
    Object* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->SetPosition(cameraAt);
    cameraObject->SetLocalEulerAngles({4, cameraYaw, 0});
    cameraObject->AddComponent<Camera>()->_fieldOfView = 30;

    Object* body = scene.CreateObject("Body");
    Animator* animator = nullptr;
    {
      Scene::ConstructionScope scope(scene);
      body->AddComponent<HumanoidBody>()->_look = *look;
      animator = body->AddComponent<Animator>();
    }
    animator->SetApplyRootMotionToBody(false);

    // The held victim of grab items, facing the fighter.
    Object* partnerBody = nullptr;
    Animator* partnerAnimator = nullptr;
    for (const Item& item : options.items) {
      if (item.partner.empty() || partnerBody) continue;
      const FighterLook* partnerLook = FighterLooks::Find(options.partnerLook);
      if (!partnerLook) throw std::runtime_error("no look named " + options.partnerLook);
      partnerBody = scene.CreateObject("Partner");
      {
        Scene::ConstructionScope scope(scene);
        partnerBody->AddComponent<HumanoidBody>()->_look = *partnerLook;
        partnerAnimator = partnerBody->AddComponent<Animator>();
      }
      partnerAnimator->SetApplyRootMotionToBody(false);
      partnerBody->SetLocalEulerAngles({0, 180, 0});
    }

    // The poses, one per frame: (item, time).
    std::vector<std::pair<const Item*, float>> frames;
    for (const Item& item : options.items) {
      float length = 1;
      if (!item.clip.empty()) length = assets.Clip("animation/clips/" + item.clip)->Length();
      if (!item.times.empty()) {
        for (float t : item.times) frames.emplace_back(&item, t);
        continue;
      }
      if (!item.state.empty()) {
        auto controller = assets.Controller("animation/Humanoid.controller");
        const int state = controller->FindState(0, item.state);
        if (state < 0) throw std::runtime_error("no state " + item.state + " in the humanoid controller");
        const auto& motion = controller->Layers()[0].states[state].motions[0];
        length = motion.clip ? motion.clip->Length() : 1;
      }
      const int n = options.frames;
      for (int i = 0; i < n; ++i) frames.emplace_back(&item, n == 1 ? 0 : length * float(i) / float(n - 1));
    }

    PixelBuffer strip;
    strip.width = options.width * int(frames.size());
    strip.height = options.height;
    strip.rgba.assign(std::size_t(strip.width) * strip.height * 4, 0);
    for (std::size_t f = 0; f < frames.size(); ++f) {
      const Item& item = *frames[f].first;
      const float time = frames[f].second;
      Vec3 root(0);
      if (!item.clip.empty()) {
        const std::string path = "animation/clips/" + item.clip;
        auto clip = assets.Clip(path);
        animator->SetController(SingleClip(assets, path));
        animator->Play("Preview", 0, time / clip->Length());
        animator->Advance(1e-6f);
        root = clip->SampleRoot(std::min(time, clip->Length()));
      } else {
        animator->SetController(assets.Controller("animation/Humanoid.controller"));
        ApplyParameters(*animator, options);
        animator->Play(item.state);
        const float step = 1.0f / 120;
        animator->Advance(step);
        for (float t = step; t < time; t += step) animator->Advance(step);
      }
      body->SetLocalPosition(Vec3(0, root.y, root.z));  // the game keeps travel along the street and up
      if (partnerBody) {
        partnerBody->SetActive(!item.partner.empty());
        if (!item.partner.empty()) {
          const std::string path = "animation/clips/" + item.partner;
          auto clip = assets.Clip(path);
          partnerAnimator->SetController(SingleClip(assets, path));
          partnerAnimator->Play("Preview", 0, std::min(time, clip->Length()) / clip->Length());
          partnerAnimator->Advance(1e-6f);
          // The grabber holds the victim's body in front of its own, at the victim's own height.
          const float height = clip->SampleRoot(std::min(time, clip->Length())).y;
          partnerBody->SetLocalPosition(Vec3(0, height, root.z + options.gap));
        }
      }
      target.Bind();
      renderer.RenderScene(scene, options.width, options.height);
      Blit(strip, renderer.ReadPixels(options.width, options.height), options.width * int(f));
    }
    if (!Renderer::SavePng(strip, options.out)) throw std::runtime_error("cannot write " + options.out);
    std::cout << frames.size() << " frames to " << options.out << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "clip_preview: " << e.what() << "\n";
    return 1;
  }
}
