// The block-out preset: each template is an empty anchor with one box child, laid out so the
// anchor sits where the room grid puts a tile of its kind.
#include "room_generator/BoxPreset.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using engine::Color;
using engine::Object;
using engine::Vec3;

namespace {
Object* MakeTemplate(engine::Scene& scene, Object* root, const char* name, Vec3 centre, Vec3 size, Color color) {
  Object* anchor = scene.CreateObject(name, root);
  Object* box = scene.CreateObject("Box", anchor);
  box->SetLocalPosition(centre);
  auto* renderer = box->AddComponent<engine::MeshRenderer>();
  renderer->_size = size;
  renderer->_color = color;
  return anchor;
}
}  // namespace

BoxPreset BoxPreset::Make(engine::Scene& scene, float t) {
  BoxPreset result;
  result._templates = scene.CreateObject("RoomTemplates");
  Object* root = result._templates;
  const float thick = 0.2f;
  // Walls reach one tile along their own -x; floors and roofs, turned a quarter, cover the
  // cell that starts at their anchor.
  Object* floor = MakeTemplate(scene, root, "Floor", Vec3(-t / 2, -thick / 2, t / 2), Vec3(t, thick, t), {0.55f, 0.5f, 0.45f, 1});
  Object* roof = MakeTemplate(scene, root, "Roof", Vec3(-t / 2, thick / 2, t / 2), Vec3(t, thick, t), {0.4f, 0.3f, 0.3f, 1});
  Object* wall = MakeTemplate(scene, root, "Wall", Vec3(-t / 2, t / 2, 0), Vec3(t, t, thick), {0.8f, 0.78f, 0.7f, 1});
  Object* corner = MakeTemplate(scene, root, "WallCorner", Vec3(0, t / 2, 0), Vec3(2 * thick, t, 2 * thick), {0.6f, 0.6f, 0.6f, 1});
  Object* door = MakeTemplate(scene, root, "Door", Vec3(-t / 2, t / 2, 0), Vec3(t, t, thick), {0.45f, 0.3f, 0.15f, 1});
  Object* window = MakeTemplate(scene, root, "Window", Vec3(-t / 2, t / 2, 0), Vec3(t, t, thick), {0.6f, 0.8f, 0.95f, 1});
  root->SetActive(false);

  RoomPreset& p = result._preset;
  p._floorTiles.push_back(Floor{{floor}, false, 3});
  p._roofTiles.push_back(Roof{{roof}, false, 0});
  p._wallTiles.push_back(Wall{{wall}, false});
  p._wallCorners.push_back(Wall{{corner}, false});
  p._doorTiles.push_back(Door{{door}, false});
  p._windowTiles.push_back(Window{{window}, false});
  return result;
}

}  // namespace game
