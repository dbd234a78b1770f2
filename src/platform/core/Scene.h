// Scene: owns the objects of one loaded scene, runs their per-frame hooks and carries the
// systems (physics, animation) that modules attach to it.
#pragma once

#include "platform/core/Object.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Runtime;

// A per-scene system that takes part in the frame (see Runtime::Frame for the order).
class SceneSystem {
public:
  virtual ~SceneSystem() = default;
  virtual void FixedStep(float fixedDelta) { (void)fixedDelta; }  // once per fixed step
  virtual void AfterUpdate(float deltaTime) { (void)deltaTime; }  // after timed calls and routines
  virtual void BeforeRemoval(Object& object) { (void)object; }    // an object is about to be freed
  // Around drawing a frame (Time::FixedStepFraction() is passed): a system may show objects
  // elsewhere while they are drawn, and must put back every pose exactly in AfterDraw.
  virtual void BeforeDraw(float stepFraction) { (void)stepFraction; }
  virtual void AfterDraw() {}
};

class Scene {
public:
  Scene(Runtime& runtime, std::string name = "Untitled");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  Runtime& GetRuntime() const { return _runtime; }

  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Takes over a root object (and its children) from another scene.
  // Takes over objects released by another scene (a root and its descendants).
  void AdoptObjects(std::vector<std::unique_ptr<Object>> objects);
  std::vector<std::unique_ptr<Object>> ReleaseObject(Object& root);

  // Lookups skip objects waiting for removal.
  Object* Find(const std::string& name) const;  // first switched-on object with the name
  Object* FindWithTag(const std::string& tag) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;
  std::vector<Object*> Roots() const;
  const std::vector<std::unique_ptr<Object>>& Objects() const { return _objects; }
  template <class T> T* FindComponent(bool includeInactive = false) const {
    for (auto& o : _objects)
      if (!o->IsPendingRemoval() && (includeInactive || o->ActiveInHierarchy()))
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    // Straight into one list: no list per object (the renderer searches every frame).
    for (auto& o : _objects)
      if (!o->IsPendingRemoval() && (includeInactive || o->ActiveInHierarchy()))
        for (auto& c : o->Components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsPendingRemoval()) found.push_back(t);
    return found;
  }

  // Systems, one of each type, created on first use.
  template <class T, class... Args> T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    _systemOrder.push_back(owned.get());
    _systems[typeid(T)] = std::move(owned);
    return ref;
  }
  template <class T> T* GetSystem() const {
    auto it = _systems.find(typeid(T));
    return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  const std::vector<SceneSystem*>& Systems() const { return _systemOrder; }

  // Frame phases, called by Runtime::Frame in its order.
  void RunUpdate();
  void RunLateUpdate();
  // Frees everything removed this frame (children first, hooks before freeing).
  void FlushRemovals();
  int ObjectCount() const { return static_cast<int>(_objects.size()); }

  // While a construction scope is open (a scene or template being built), new components get
  // no hooks; when the outermost scope closes, every object built in it is created and
  // enabled in building order, so OnCreate sees the authored fields.
  //
  // Loading code closes the scope with Close(), which lets an exception from a hook reach the
  // loader (as std::runtime_error naming the object and the component), so that the loader
  // can discard what it built and report the file. A scope left open closes in its
  // destructor, which cannot throw: a hook's exception is then only logged.
  class ConstructionScope {
  public:
    explicit ConstructionScope(Scene& scene);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
    // Runs the hooks if this is the outermost scope; the first hook that throws stops the
    // rest (their objects stay uncreated) and its error is thrown on.
    void Close();

  private:
    Scene& _scene;
    bool _closed = false;
  };
  bool IsConstructing() const { return _constructionDepth > 0; }

  // Engine side: components report life-cycle changes here.
  void NoteComponentAdded(Component& c);
  void RequestRemovalFlush() { _removalPending = true; }

private:
  void EndConstruction();  // the outermost scope closed: OnCreate and OnEnable, in order
  void CollectRemovals(Object& object, std::vector<Object*>& out);

  Runtime& _runtime;
  std::string _name;
  std::vector<std::unique_ptr<Object>> _objects;  // every object, in creation order
  std::vector<Component*> _updateList;            // every component, in creation order
  std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> _systems;
  std::vector<SceneSystem*> _systemOrder;         // systems in the order they were added
  bool _removalPending = false;
  int _constructionDepth = 0;
  std::vector<Ref<Component>> _constructed;  // components added while constructing, in order
};

}  // namespace engine
