// A small street for the renderer's tests: the game's camera, a sun, a road with pavements,
// houses along the back, crates and one capsule figure with a blob shadow.
#pragma once

#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"

namespace citrus_test {

// Fills a scene with a fixed street whose positions and colours the renderer's tests rely on when
// they sample pixels. AddPart places one coloured mesh relative to its parent, or in world space
// when the parent is null, and returns the renderer so that a caller can adjust it further.
// BuildTestStreet calls it for the scenery and the figure's parts, then hands back the few objects
// that tests move, hide or project.
inline engine::MeshRenderer* AddPart(engine::Scene& scene, const char* name, engine::Object* parent, const char* mesh,
                                     engine::Vec3 position, engine::Vec3 size, engine::Color color) {
  engine::Object* o = scene.CreateObject(name, parent);
  o->SetLocalPosition(position);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->_mesh = mesh;
  r->_size = size;
  r->_color = color;
  return r;
}

struct TestStreet {
  engine::Object* camera = nullptr;
  engine::Object* figure = nullptr;  // capsule figure standing at the origin
  engine::Object* shadow = nullptr;  // its blob shadow
  engine::Object* crate = nullptr;   // a crate to the right of the figure
};

inline TestStreet BuildTestStreet(engine::Scene& scene) {
  using namespace engine;
  TestStreet street;
  street.camera = scene.CreateObject("Main Camera");
  street.camera->SetTag("MainCamera");
  street.camera->SetPosition({13, 3, 0});
  // Yaw -90 looks along -x towards the origin with +z on the screen's right, which is why the
  // crate at z = 4 appears right of the figure.
  street.camera->SetLocalEulerAngles({6.3f, -90, 0});
  street.camera->AddComponent<Camera>();

  Object* sun = scene.CreateObject("Sun");
  sun->SetLocalEulerAngles({40, -115, 0});
  sun->AddComponent<DirectionalLight>();

  AddPart(scene, "Road", nullptr, "plane", {0, 0, 0}, {8, 1, 200}, Color(0.36f, 0.37f, 0.42f))->_castsOutline = false;
  // Road and pavements meet without overlap: the road spans x from -4 to 4, and this box, 3 wide
  // around -5.5, spans -7 to -4 with its top at 0.2.
  AddPart(scene, "Pavement", nullptr, "box", {-5.5f, 0.1f, 0}, {3, 0.2f, 200}, Color(0.62f, 0.58f, 0.54f));
  AddPart(scene, "Kerb", nullptr, "box", {5.5f, 0.1f, 0}, {3, 0.2f, 200}, Color(0.62f, 0.58f, 0.54f));
  const Color houseColors[] = {{0.93f, 0.62f, 0.38f}, {0.56f, 0.78f, 0.64f}, {0.95f, 0.85f, 0.55f}, {0.62f, 0.66f, 0.88f}};
  for (int i = 0; i < 12; ++i) {
    float z = -33 + i * 6.0f;
    // Heights repeat as 5, 8, 7, 6. Placing each box at half its height stands it on the ground,
    // and 5.6 deep houses every 6 units leave gaps of 0.4.
    float height = 5 + float((i * 7) % 4);
    AddPart(scene, "House", nullptr, "box", {-9.5f, height * 0.5f, z}, {5, height, 5.6f}, houseColors[i % 4]);
    // House fronts are at x = -9.5 + 2.5 = -7, so a window 0.1 thick around -6.95 sits just proud
    // of the wall instead of inside it.
    AddPart(scene, "Window", nullptr, "box", {-6.95f, height * 0.6f, z}, {0.1f, 1.2f, 1.6f}, Color(0.3f, 0.45f, 0.6f))
        ->_castsOutline = false;
  }
  street.crate = &AddPart(scene, "Crate", nullptr, "roundedBox", {0, 0.5f, 4}, {1, 1, 1}, Color(0.75f, 0.5f, 0.25f))->GetObject();
  AddPart(scene, "Barrel", nullptr, "cylinder", {-2, 0.6f, -4.5f}, {0.9f, 1.2f, 0.9f}, Color(0.8f, 0.25f, 0.2f));
  AddPart(scene, "Ball", nullptr, "sphere", {2, 0.35f, -7}, {0.7f, 0.7f, 0.7f}, Color(0.95f, 0.8f, 0.2f));

  street.figure = scene.CreateObject("Figure");
  // Tests project the body at height 1.05 and the head at 1.9 to find their pixels, so moving
  // either part means changing those points as well.
  AddPart(scene, "Body", street.figure, "capsule", {0, 1.05f, 0}, {0.7f, 1.1f, 0.5f}, Color(0.2f, 0.45f, 0.85f));
  AddPart(scene, "Head", street.figure, "sphere", {0, 1.9f, 0}, {0.5f, 0.55f, 0.5f}, Color(0.96f, 0.78f, 0.62f));
  AddPart(scene, "LegL", street.figure, "capsule", {0, 0.35f, -0.17f}, {0.24f, 0.8f, 0.24f}, Color(0.2f, 0.2f, 0.3f));
  AddPart(scene, "LegR", street.figure, "capsule", {0, 0.35f, 0.17f}, {0.24f, 0.8f, 0.24f}, Color(0.2f, 0.2f, 0.3f));
  AddPart(scene, "ArmL", street.figure, "capsule", {0, 1.1f, -0.5f}, {0.2f, 0.8f, 0.2f}, Color(0.96f, 0.78f, 0.62f));
  AddPart(scene, "ArmR", street.figure, "capsule", {0, 1.1f, 0.5f}, {0.2f, 0.8f, 0.2f}, Color(0.96f, 0.78f, 0.62f));
  street.shadow = scene.CreateObject("Shadow", street.figure);
  auto* blob = street.shadow->AddComponent<BlobShadow>();
  // The shadow test samples the ground 0.55 in front of the figure, so the blob must still be
  // clearly dark that far out.
  blob->_size = 1.4f;
  blob->_opacity = 0.6f;
  return street;
}

}  // namespace citrus_test
