/*
 * Keeps a scene node's parent links, on/off state, pose and components consistent with one
 * another. Just the local pose is stored; world values are worked out through the parent chain on
 * each call, so moving a parent needs no update of its children. The effective on/off flag is
 * cached instead, so SetActive and SetParent end by refreshing it down the subtree. Destroying an
 * object or component marks it and asks the scene for a flush; Scene::FlushRemovals later runs the
 * hooks and frees it.
 */
#include "platform/core/Object.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Object::Object(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
  // Valid layers run from 0 to Layers::Count - 1; anything else leaves the current layer as it
  // was.
  if (layer < 0 || layer >= Layers::Count) {
    Log::Warn("object \"{}\": layer {} is out of range", _name, layer);
    return;
  }
  _layer = layer;
}

void Object::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Object* c : _children) c->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActiveInHierarchy();
}

void Object::RefreshActiveInHierarchy() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion below runs after this flag is stored for that reason.
  const bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  if (now != _activeInHierarchy) {
    _activeInHierarchy = now;
    // While the scene is under construction just the flag changes; Scene::EndConstruction runs the
    // create and enable hooks afterwards for components whose object is active.
    if (!_scene->IsConstructing() && !_pendingRemoval) {
      Scheduler& scheduler = _scene->GetRuntime().GetScheduler();
      // Index loops: a hook may add components to this object.
      for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (c->IsPendingRemoval()) continue;
        if (now) {
          c->RunCreate();
          c->RunEnable();
        } else {
          c->RunDisable();
          // Switching off ends routines, while invokes are cancelled in Scene::FlushRemovals when
          // the component is removed.
          scheduler.StopRoutines(*c);
        }
      }
    }
  }
  for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActiveInHierarchy();
}

Component* Object::AdoptComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->Attach(*this);
  _components.push_back(std::move(component));
  // The scene assigns the component its walk order here, before the hooks below can run.
  _scene->NoteComponentAdded(*raw);
  if (_activeInHierarchy && !_scene->IsConstructing() && !_pendingRemoval) {
    raw->RunCreate();
    raw->RunEnable();
  }
  return raw;
}

// The component stays in the list, and pointers to it stay valid, until the scene's flush.
void Object::DestroyComponent(Component& component) {
  if (component.IsPendingRemoval()) return;
  component.MarkPendingRemoval();
  _scene->RequestRemovalFlush();
}

void Object::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* o = _parent; o; o = o->_parent)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // A cycle would make every walk up the parents or down the children endless.
  if (parent == this || (parent && parent->IsDescendantOf(*this))) {
    Log::Error("object \"{}\" cannot become a child of itself or of its own descendant", _name);
    return;
  }
  if (parent && &parent->GetScene() != _scene) {
    Log::Error("object \"{}\" cannot be parented to an object of another scene", _name);
    return;
  }
  // World values depend on the old parent, so they are read before the link is cut.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (parent) parent->_children.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // Divides axis by axis: world scale 6 under a parent scale of 2 gives local 3. An axis where
    // the parent's scale is 0 takes the world value, avoiding a division by zero.
    const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1);
    _localScale = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
  }
  RefreshActiveInHierarchy();
}

Object* Object::FindChild(const std::string& path) const {
  const Object* current = this;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash yields an empty step: "Body/" has size
  // 5, start becomes 5, and the result is null.
  while (current && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (step.empty()) return nullptr;
    const Object* next = nullptr;
    for (Object* c : current->_children)
      if (c->_name == step && !c->_pendingRemoval) {
        next = c;
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(current);
}

Object* Object::FindDescendant(const std::string& name) const {
  for (Object* c : _children) {
    // The child itself is tested before its subtree, and the subtree before the next sibling.
    if (c->_name == name && !c->_pendingRemoval) return c;
    if (Object* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

Object* Object::Root() {
  Object* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

std::string Object::PathFrom(const Object& root) const {
  if (this == &root) return {};
  std::string path = _name;
  // Prepends names while climbing; if root is not an ancestor, the climb ends at the topmost
  // object and includes its name.
  for (const Object* o = _parent; o && o != &root; o = o->_parent) path = o->_name + "/" + path;
  return path;
}

std::string Object::ScenePath() const {
  const Object* root = this;
  while (root->_parent) root = root->_parent;
  const std::string below = PathFrom(*root);
  return "/" + root->_name + (below.empty() ? "" : "/" + below);
}

Mat4 Object::LocalMatrix() const {
  // Applied to a point from right to left: scale, then rotate, then translate.
  return glm::translate(Mat4(1), _localPosition) * glm::mat4_cast(_localRotation) * glm::scale(Mat4(1), _localScale);
}

Mat4 Object::WorldMatrix() const { return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

// An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vec3 Object::Position() const { return _parent ? Vec3(_parent->WorldMatrix() * Vec4(_localPosition, 1)) : _localPosition; }

void Object::SetPosition(const Vec3& worldPosition) {
  _localPosition = _parent ? Vec3(glm::inverse(_parent->WorldMatrix()) * Vec4(worldPosition, 1)) : worldPosition;
}

Quat Object::Rotation() const { return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation; }

void Object::SetRotation(const Quat& worldRotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * worldRotation : worldRotation);
}

// A plain per-axis product that ignores rotations between the levels, so it is approximate when a
// rotated child sits under an unevenly scaled parent.
Vec3 Object::LossyScale() const { return _parent ? _parent->LossyScale() * _localScale : _localScale; }

Vec3 Object::TransformPoint(const Vec3& local) const { return Vec3(WorldMatrix() * Vec4(local, 1)); }

Vec3 Object::InverseTransformPoint(const Vec3& world) const { return Vec3(glm::inverse(WorldMatrix()) * Vec4(world, 1)); }

void Object::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 dir = worldTarget - Position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 forward = glm::normalize(dir);
  Vec3 up = worldUp;
  // An up vector almost parallel to forward cannot fix the roll. With the default up and a target
  // straight overhead the dot product is 1, so the z axis stands in.
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  // quatLookAtLH points +z at the target, the forward axis of every object here.
  SetRotation(glm::quatLookAtLH(forward, up));
}

void Object::Destroy() {
  if (_pendingRemoval) return;
  _pendingRemoval = true;
  // Components are marked one by one because the flush finds the dying ones by their own flag.
  for (auto& c : _components) c->MarkPendingRemoval();
  for (Object* c : _children) c->Destroy();
  _scene->RequestRemovalFlush();
}

}  // namespace engine

namespace engine {

std::vector<std::unique_ptr<Component>> Object::TakeRemovedComponents() {
  std::vector<std::unique_ptr<Component>> removed;
  for (auto& c : _components)
    if (c->IsPendingRemoval()) removed.push_back(std::move(c));
  // Moved-out slots are null; dropping them leaves a valid list in its old order before the caller
  // frees the removed components.
  std::erase_if(_components, [](const auto& c) { return c == nullptr; });
  return removed;
}

}  // namespace engine
