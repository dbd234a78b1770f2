// Fighters for the rig's tests: bodies built from looks, their parts' bounds, and a line-up of
// the example looks on a small street with the game's camera.
#pragma once

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/rig/FighterLooks.h"
#include "platform/render/rig/HumanoidBody.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace citrus_test {

// An animated body with a HumanoidBody of the look, built the way a template builds it: the
// fields are set before the component is created.
inline engine::Object* MakeFighter(engine::Scene& scene, const engine::FighterLook& look,
                                   const std::string& name = "Body", engine::Object* parent = nullptr) {
  engine::Object* body = scene.CreateObject(name, parent);
  engine::Scene::ConstructionScope scope(scene);
  body->AddComponent<engine::HumanoidBody>()->_look = look;
  return body;
}

struct Box3 {
  engine::Vec3 min{std::numeric_limits<float>::max()};
  engine::Vec3 max{-std::numeric_limits<float>::max()};
  void Add(const engine::Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool Empty() const { return min.x > max.x; }
  engine::Vec3 Size() const { return max - min; }
};

// Bounds, in `frame`'s local space, of every mesh part under `root` (root included) whose
// object passes the filter.
template <class Filter>
Box3 PartBounds(const engine::Object& root, const engine::Object& frame, Filter&& filter) {
  Box3 box;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!filter(r->GetObject())) continue;
    auto [lo, hi] = engine::MeshBuilder::Primitive(r->_mesh)->Bounds(r->_size);
    for (int i = 0; i < 8; ++i) {
      engine::Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      box.Add(frame.InverseTransformPoint(r->GetObject().TransformPoint(corner)));
    }
  }
  return box;
}
inline Box3 PartBounds(const engine::Object& root, const engine::Object& frame) {
  return PartBounds(root, frame, [](const engine::Object&) { return true; });
}

inline void AddStreetLight(engine::Scene& scene) {
  using namespace engine;
  Object* sun = scene.CreateObject("Sun");
  sun->SetLocalEulerAngles({40, -115, 0});
  sun->AddComponent<DirectionalLight>();
  Object* road = scene.CreateObject("Road");
  auto* r = road->AddComponent<MeshRenderer>();
  r->_mesh = "plane";
  r->_size = {10, 1, 60};
  r->_color = Color(0.42f, 0.43f, 0.48f);
  r->_castsOutline = false;
}

// The game's camera: on the +x side of the street looking toward -x, +z to the screen's right.
inline engine::Object* AddGameCamera(engine::Scene& scene, const engine::Vec3& position, float pitch = 6.3f) {
  engine::Object* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->SetPosition(position);
  camera->SetLocalEulerAngles({pitch, -90, 0});
  camera->AddComponent<engine::Camera>()->_fieldOfView = 40;
  return camera;
}

// The example looks in a row along the street (z), `spacing` apart, turned by `yaw` degrees.
inline std::vector<engine::Object*> BuildLineUp(engine::Scene& scene, int count, float spacing, float yaw) {
  const auto& names = engine::FighterLooks::Names();
  std::vector<engine::Object*> bodies;
  const float first = -0.5f * spacing * float(count - 1);
  for (int i = 0; i < count; ++i) {
    const std::string& name = names[std::size_t(i) % names.size()];
    engine::Object* fighter = scene.CreateObject(name);
    fighter->SetPosition({0, 0, first + spacing * float(i)});
    engine::Object* body = MakeFighter(scene, *engine::FighterLooks::Find(name), "Body", fighter);
    body->SetLocalEulerAngles({0, yaw, 0});
    bodies.push_back(body);
  }
  return bodies;
}

}  // namespace citrus_test
