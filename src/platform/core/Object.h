// Object: a node of the scene. It has a name, a tag, a layer, an on/off switch, a place in
// the transform hierarchy and the components that give it behaviour. The scene owns objects;
// everyone else holds Ref<Object>.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

class Object : public Tracked {
public:
  Object(Scene& scene, std::string name);
  ~Object() override;

  Scene& GetScene() const { return *_scene; }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int layer);

  // Switching on and off. An object is on in the hierarchy when it and all its parents are on.
  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Hierarchy.
  Object* Parent() const { return _parent; }
  const std::vector<Object*>& Children() const { return _children; }
  // With worldPositionStays the object keeps its world pose; otherwise its local pose.
  void SetParent(Object* parent, bool worldPositionStays = true);
  // A descendant by a slash-separated path of names ("Body/Hips/Spine"), or null.
  Object* FindChild(const std::string& path) const;
  // The first descendant (depth first, this object excluded) with the name, or null.
  Object* FindDescendant(const std::string& name) const;
  Object* Root();
  bool IsDescendantOf(const Object& ancestor) const;
  // Path of names from `root` down to this object ("" for root itself); requires descent.
  std::string PathFrom(const Object& root) const;
  // "/Root/Child/This": the path from this object's root, for messages and dumps.
  std::string ScenePath() const;

  // Local pose.
  const Vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& p) { _localPosition = p; }
  const Quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& q) { _localRotation = glm::normalize(q); }
  Vec3 LocalEulerAngles() const { return EulerDegreesFromQuat(_localRotation); }
  void SetLocalEulerAngles(const Vec3& degrees) { _localRotation = QuatFromEulerDegrees(degrees); }
  const Vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& s) { _localScale = s; }

  // World pose.
  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(const Vec3& worldPosition);
  Quat Rotation() const;
  void SetRotation(const Quat& worldRotation);
  Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  void Translate(const Vec3& worldOffset) { SetPosition(Position() + worldOffset); }
  // Turns the object so that its forward (+z) axis points at the target.
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3(0, 1, 0));

  // Components.
  template <class T, class... Args> T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AdoptComponent(std::move(owned));
    return raw;
  }
  // Adds an already built component (the factory and template cloning use this).
  Component* AdoptComponent(std::unique_ptr<Component> component);
  template <class T> T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingRemoval()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingRemoval()) found.push_back(t);
    return found;
  }
  // Depth first from this object; switched-off objects are skipped unless asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Object* child : _children)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then each parent up to the root.
  template <class T> T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  // Survives scene loads (moved into the next scene) when set on a root object.
  void SetSurvivesSceneLoad(bool survives) { _survivesSceneLoad = survives; }
  bool SurvivesSceneLoad() const { return _survivesSceneLoad; }

  // Removal at the end of the frame, with all children. Safe to call during iteration.
  void Destroy();
  bool IsPendingRemoval() const { return _pendingRemoval; }
  // Removes one component at the end of the frame.
  void DestroyComponent(Component& component);

  // Engine side.
  // Takes the components removed this frame out of the object (the scene frees them).
  std::vector<std::unique_ptr<Component>> TakeRemovedComponents();
  void MoveToScene(Scene& scene) { _scene = &scene; for (Object* c : _children) c->MoveToScene(scene); }
  void MarkPendingRemoval() { _pendingRemoval = true; }
  // Puts back a local pose read from LocalPosition/LocalRotation bit for bit (no normalising).
  void RestoreLocalPose(const Vec3& position, const Quat& rotation) {
    _localPosition = position;
    _localRotation = rotation;
  }
  void RefreshActiveInHierarchy();

private:
  template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto* t : GetComponents<T>()) found.push_back(t);
    for (Object* child : _children) child->CollectInChildren(found, includeInactive);
  }
  friend class Scene;
  void DetachFromParent();

  Scene* _scene;                  // the scene that owns this object
  std::string _name;              // authored name, also the step in child paths
  std::string _tag = "Untagged";  // free-form label the game compares
  int _layer = Layers::Default;   // physics/render layer index
  bool _activeSelf = true;        // own switch
  bool _activeInHierarchy = true; // own switch and every parent's
  bool _survivesSceneLoad = false;
  std::uint64_t _sceneOrder = 0;  // its place in the scene's creation order (set by the scene)
  bool _pendingRemoval = false;
  Object* _parent = nullptr;
  std::vector<Object*> _children;
  Vec3 _localPosition{0};
  Quat _localRotation{1, 0, 0, 0};
  Vec3 _localScale{1};
  std::vector<std::unique_ptr<Component>> _components;
};

// A component reference field: authored as the path of an object that holds such a component.
template <class T>
  requires std::derived_from<T, Component>
void VisitField(FieldVisitor& v, const char* name, Ref<T>& field) {
  ComponentSlot slot{field.Get(), [](Object& o) -> Component* { return o.GetComponent<T>(); }, typeid(T).name()};
  v.Value(name, slot);
  if (v.IsReading()) field = Ref<T>(dynamic_cast<T*>(slot.component));
}

}  // namespace engine
