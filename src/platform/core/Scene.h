// Scene: owns the objects of one loaded scene, runs their per-frame hooks and carries the
// systems (physics, animation) that modules attach to it.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/TypeSlot.h"

#include <cstdint>
#include <memory>
#include <string>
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
  // Components of a type (or derived from it), in object creation order and each object's
  // component order. The scene keeps, per type asked for, the list of its components of that
  // type: components added since are put in their places, and the list is made again only after
  // components or objects went (or moved between scenes); switches and removals requested this
  // frame are checked on every call. So a search every frame costs a walk over the components
  // of that type, and a search while a street is being built one cast per component added since
  // the last, not a cast of every component of the scene.
  template <class T> T* FindComponent(bool includeInactive = false) const {
    for (const Typed& entry : TypedList<T>())
      if (Found(entry, includeInactive)) return static_cast<T*>(entry.typed);
    return nullptr;
  }
  template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const Typed& entry : TypedList<T>())
      if (Found(entry, includeInactive)) found.push_back(static_cast<T*>(entry.typed));
    return found;
  }

  // Systems, one of each type, created on first use (a second of a type replaces the first in
  // GetSystem; both take part in the frame). They go in the reverse order of their adding.
  template <class T, class... Args> T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    _systemOrder.push_back(owned.get());
    const std::size_t slot = TypeSlot<T>();
    if (slot >= _systemBySlot.size()) _systemBySlot.resize(slot + 1, nullptr);
    _systemBySlot[slot] = owned.get();
    _ownedSystems.push_back(std::move(owned));
    return ref;
  }
  template <class T> T* GetSystem() const {
    const std::size_t slot = TypeSlot<T>();
    return slot < _systemBySlot.size() ? static_cast<T*>(_systemBySlot[slot]) : nullptr;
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
  void NoteLiveBeforeStart(Component& c);  // c went live and has not started yet
  void RequestRemovalFlush() { _removalPending = true; }

private:
  struct Typed {
    Component* component;  // a component of the scene
    void* typed;           // the same, as the type asked for
  };
  static constexpr std::uint64_t kNeverMade = ~std::uint64_t{0};
  struct TypedCache {
    std::uint64_t generation = kNeverMade;  // _componentGeneration it was brought up to
    std::vector<Typed> entries;
  };
  // Brought up to date with only the components added since it was made when nothing else
  // changed in between (a scene or template being built adds thousands one by one, and
  // searches between them), made again otherwise.
  template <class T> const std::vector<Typed>& TypedList() const {
    const std::size_t slot = TypeSlot<T>();
    if (slot >= _typed.size()) _typed.resize(slot + 1);
    TypedCache& cache = _typed[slot];
    if (cache.generation != _componentGeneration) {
      if (cache.generation != kNeverMade && cache.generation >= _additionsFrom) {
        for (std::size_t i = cache.generation - _additionsFrom; i < _additions.size(); ++i)
          if (T* t = dynamic_cast<T*>(_additions[i])) AddTyped(cache.entries, {_additions[i], t});
      } else {
        cache.entries.clear();
        for (auto& o : _objects)
          for (auto& c : o->Components())
            if (T* t = dynamic_cast<T*>(c.get())) cache.entries.push_back({c.get(), t});
      }
      cache.generation = _componentGeneration;
    }
    return cache.entries;
  }
  // Puts an added component in its place: object creation order, then the object's order.
  static void AddTyped(std::vector<Typed>& entries, Typed added);
  static bool Found(const Typed& entry, bool includeInactive) {
    const Object& o = entry.component->GetObject();
    return !entry.component->IsPendingRemoval() && !o.IsPendingRemoval() && (includeInactive || o.ActiveInHierarchy());
  }
  // Components came or went other than by being added.
  void ComponentsChanged() {
    _additionsFrom = ++_componentGeneration;
    _additions.clear();
  }
  void AddToWalks(Component& c);
  template <class Pred> void ForgetInWalks(Pred leaves) {
    std::erase_if(_toStart, leaves);
    std::erase_if(_wentLive, leaves);
    std::erase_if(_updaters, leaves);
    std::erase_if(_lateUpdaters, leaves);
  }
  // Merges `more` into `walk`, both in walk order.
  void MergeIntoWalk(std::vector<Component*>& walk, std::vector<Component*>& more);

  void EndConstruction();  // the outermost scope closed: OnCreate and OnEnable, in order
  void CollectRemovals(Object& object, std::vector<Object*>& out);

  Runtime& _runtime;
  std::string _name;
  std::vector<std::unique_ptr<Object>> _objects;  // every object, in creation order
  // The per-frame walks, each in the order the components joined the scene (their
  // _walkOrder). A component joins the start walk only when it goes live, and the update walks
  // once it has started, so components of objects that stay switched off (pooled effects,
  // hidden screens, spare enemies) cost nothing each frame. The rules are in Scene.cpp.
  std::vector<Component*> _toStart;       // went live, not started yet
  std::vector<Component*> _wentLive;      // went live since the last start pass, not started, any order
  std::vector<Component*> _updaters;      // started, and OnUpdate may do something
  std::vector<Component*> _lateUpdaters;  // started, and OnLateUpdate may do something
  std::vector<Component*> _justStarted;   // RunUpdate's: those its start pass started, in order
  std::vector<Component*> _mergeScratch;  // MergeIntoWalk's
  std::uint64_t _nextWalkOrder = 0;
  // While the start pass runs: the walk order of the component it is at, and the first walk
  // order of the components added during the pass.
  bool _startPass = false;
  std::uint64_t _startPassAt = 0;
  std::uint64_t _startPassEnd = 0;
  std::vector<std::unique_ptr<SceneSystem>> _ownedSystems;  // in the order they were added
  std::vector<SceneSystem*> _systemBySlot;                   // by TypeSlot<T>(): GetSystem's
  std::vector<SceneSystem*> _systemOrder;         // systems in the order they were added
  bool _removalPending = false;
  int _constructionDepth = 0;
  std::vector<Ref<Component>> _constructed;  // components added while constructing, in order
  std::uint64_t _componentGeneration = 0;    // counts changes to which components the scene has
  // The components added since generation _additionsFrom, one generation each, in order.
  std::uint64_t _additionsFrom = 0;
  std::vector<Component*> _additions;
  std::uint64_t _nextObjectOrder = 0;        // Object::_sceneOrder of the next object
  mutable std::vector<TypedCache> _typed;    // by TypeSlot<T>(): FindComponents' lists
};

}  // namespace engine
