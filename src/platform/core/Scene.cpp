#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name)) {}

Scene::~Scene() {
  // Tear down as a removal of everything, so components see OnDisable and OnDestroy and their
  // timed calls and routines end before the systems they may use go away.
  for (auto& o : _objects) o->Destroy();
  FlushRemovals();
  _systemOrder.clear();
  _systemBySlot.clear();
  while (!_ownedSystems.empty()) _ownedSystems.pop_back();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
  _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object* created = _objects.back().get();
  created->_sceneOrder = _nextObjectOrder++;
  if (parent) created->SetParent(parent, false);
  return created;
}

void Scene::AdoptObjects(std::vector<std::unique_ptr<Object>> objects) {
  ComponentsChanged();
  // They join the walks after everything already here, each where its state puts it.
  for (auto& o : objects) {
    o->MoveToScene(*this);
    o->_sceneOrder = _nextObjectOrder++;
    for (auto& owned : o->Components()) {
      Component* c = owned.get();
      AddToWalks(*c);
      c->_waitingToStart = false;  // the other scene's lists let it go
      if (c->WasStarted()) {
        if (!c->HasNoUpdate()) _updaters.push_back(c);
        if (!c->HasNoLateUpdate()) _lateUpdaters.push_back(c);
      } else if (c->IsLive()) {
        NoteLiveBeforeStart(*c);
      }
    }
    _objects.push_back(std::move(o));
  }
}

std::vector<std::unique_ptr<Object>> Scene::ReleaseObject(Object& root) {
  ComponentsChanged();
  if (root.Parent()) root.SetParent(nullptr, true);
  std::unordered_set<const Object*> moving;
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    moving.insert(o);
    for (Object* c : o->Children()) stack.push_back(c);
  }
  std::vector<std::unique_ptr<Object>> released;
  for (auto& o : _objects)
    if (moving.count(o.get())) released.push_back(std::move(o));
  std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
  ForgetInWalks([&](Component* c) { return moving.count(&c->GetObject()) > 0; });
  return released;
}

void Scene::AddTyped(std::vector<Typed>& entries, Typed added) {
  // A component's walk order also orders the components of one object.
  const auto before = [](const Typed& a, const Typed& b) {
    const std::uint64_t objectA = a.component->GetObject()._sceneOrder;
    const std::uint64_t objectB = b.component->GetObject()._sceneOrder;
    return objectA != objectB ? objectA < objectB : a.component->_walkOrder < b.component->_walkOrder;
  };
  if (entries.empty() || before(entries.back(), added)) {
    entries.push_back(added);  // the usual case: a component of a new object
    return;
  }
  entries.insert(std::upper_bound(entries.begin(), entries.end(), added, before), added);
}

Object* Scene::Find(const std::string& name) const {
  for (auto& o : _objects)
    if (o->Name() == name && o->ActiveInHierarchy() && !o->IsPendingRemoval()) return o.get();
  return nullptr;
}

Object* Scene::FindWithTag(const std::string& tag) const {
  for (auto& o : _objects)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->IsPendingRemoval()) return o.get();
  return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> found;
  for (auto& o : _objects)
    if (o->Tag() == tag && o->ActiveInHierarchy() && !o->IsPendingRemoval()) found.push_back(o.get());
  return found;
}

std::vector<Object*> Scene::Roots() const {
  std::vector<Object*> roots;
  for (auto& o : _objects)
    if (!o->Parent() && !o->IsPendingRemoval()) roots.push_back(o.get());
  return roots;
}

void Scene::NoteComponentAdded(Component& c) {
  ++_componentGeneration;
  _additions.push_back(&c);
  AddToWalks(c);
  if (IsConstructing()) _constructed.emplace_back(&c);
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : _scene(scene) { ++_scene._constructionDepth; }

Scene::ConstructionScope::~ConstructionScope() {
  if (_closed) return;
  try {
    Close();
  } catch (const std::exception& e) {
    Log::Error("scene \"{}\": {}", _scene.Name(), e.what());
  }
}

void Scene::ConstructionScope::Close() {
  if (_closed) return;
  _closed = true;
  if (--_scene._constructionDepth == 0) _scene.EndConstruction();
}

void Scene::EndConstruction() {
  auto built = std::move(_constructed);
  _constructed.clear();
  for (auto& ref : built) {
    Component* c = ref.Get();
    if (!c || c->IsPendingRemoval() || !c->GetObject().ActiveInHierarchy()) continue;
    try {
      c->RunCreate();
      c->RunEnable();
    } catch (const std::exception& e) {
      throw std::runtime_error("object \"" + c->GetObject().ScenePath() + "\", component " + c->TypeName() + ": " +
                               e.what());
    }
  }
}

// The walks. Each runs in walk order, the order in which components joined the scene, and
// keeps only the components it may have to call:
// - A component joins the start walk when it goes live before it has started. The start pass
//   starts, in walk order, the components that joined the scene before the pass began and are
//   live when the pass reaches them. One that goes live during the pass (an OnStart switched
//   its object on) starts in this pass if the pass has not reached its place yet, otherwise at
//   the next frame's pass; one added during the pass starts next frame. A component that is
//   not live when the pass ends leaves the walk until it goes live again.
// - A component joins the update and late-update walks, at its place, when it starts, and
//   leaves each the first time it runs the empty hook. A component added during a pass is not
//   reached by it.
// Removals wait for FlushRemovals, so the pointers in the walks stay valid during a frame.
void Scene::AddToWalks(Component& c) { c._walkOrder = _nextWalkOrder++; }

void Scene::NoteLiveBeforeStart(Component& c) {
  if (c._waitingToStart) return;
  c._waitingToStart = true;
  if (_startPass && c._walkOrder > _startPassAt && c._walkOrder < _startPassEnd) {
    const auto at = std::lower_bound(_toStart.begin(), _toStart.end(), c._walkOrder,
                                     [](const Component* w, std::uint64_t order) { return w->_walkOrder < order; });
    _toStart.insert(at, &c);  // behind the pass's place: it will reach it
  } else {
    _wentLive.push_back(&c);
  }
}

void Scene::MergeIntoWalk(std::vector<Component*>& walk, std::vector<Component*>& more) {
  if (more.empty()) return;
  const auto earlier = [](const Component* a, const Component* b) { return a->_walkOrder < b->_walkOrder; };
  if (walk.empty() || earlier(walk.back(), more.front())) {
    walk.insert(walk.end(), more.begin(), more.end());
    return;
  }
  _mergeScratch.clear();
  std::merge(walk.begin(), walk.end(), more.begin(), more.end(), std::back_inserter(_mergeScratch), earlier);
  walk.swap(_mergeScratch);
}

void Scene::RunUpdate() {
  std::sort(_wentLive.begin(), _wentLive.end(),
            [](const Component* a, const Component* b) { return a->_walkOrder < b->_walkOrder; });
  MergeIntoWalk(_toStart, _wentLive);
  _wentLive.clear();
  _startPass = true;
  _startPassEnd = _nextWalkOrder;
  _justStarted.clear();
  for (std::size_t i = 0; i < _toStart.size(); ++i) {  // the pass may insert ahead of i
    Component* c = _toStart[i];
    _startPassAt = c->_walkOrder;
    if (c->IsLive() && !c->IsPendingRemoval() && !c->WasStarted()) {
      _justStarted.push_back(c);
      c->RunStartIfNeeded();
    }
  }
  _startPass = false;
  std::erase_if(_toStart, [](Component* c) {
    const bool leaves = c->WasStarted() || !c->IsLive();
    if (leaves) c->_waitingToStart = false;
    return leaves;
  });
  MergeIntoWalk(_updaters, _justStarted);
  MergeIntoWalk(_lateUpdaters, _justStarted);

  const std::size_t count = _updaters.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _updaters[i];
    if (c->IsLive() && c->WasStarted() && !c->IsPendingRemoval()) c->OnUpdate();
  }
  std::erase_if(_updaters, [](const Component* c) { return c->HasNoUpdate(); });
}

void Scene::RunLateUpdate() {
  const std::size_t count = _lateUpdaters.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _lateUpdaters[i];
    if (c->IsLive() && c->WasStarted() && !c->IsPendingRemoval()) c->OnLateUpdate();
  }
  std::erase_if(_lateUpdaters, [](const Component* c) { return c->HasNoLateUpdate(); });
}

void Scene::FlushRemovals() {
  // Hooks may request further removals; repeat until nothing is left.
  while (_removalPending) {
    _removalPending = false;
    Scheduler& scheduler = _runtime.GetScheduler();
    // A removal hook may remove more (a fighter takes its shadow with it): run the hooks of
    // those too before anything is freed, so nothing freed is still in the update list.
    std::unordered_set<const Component*> dead;
    for (;;) {
      std::vector<Component*> dying;
      for (auto& o : _objects)
        for (auto& c : o->Components())
          if (c->IsPendingRemoval() && !dead.count(c.get())) dying.push_back(c.get());
      if (dying.empty()) break;
      for (Component* c : dying) {
        c->RunDisable();
        scheduler.StopRoutines(*c);
        scheduler.CancelInvokes(*c);
      }
      for (Component* c : dying)
        if (c->WasCreated()) c->OnDestroy();
      dead.insert(dying.begin(), dying.end());
    }
    for (auto& o : _objects)
      if (o->IsPendingRemoval())
        for (SceneSystem* s : _systemOrder) s->BeforeRemoval(*o);

    ForgetInWalks([&](Component* c) { return dead.count(c) > 0; });
    ComponentsChanged();  // before anything is freed: no search may hand out a freed component
    for (auto& o : _objects) {
      if (o->IsPendingRemoval()) {
        if (o->Parent() && !o->Parent()->IsPendingRemoval()) o->DetachFromParent();
      } else {
        o->TakeRemovedComponents();  // freed here
      }
    }
    std::vector<std::unique_ptr<Object>> freed;
    for (auto& o : _objects)
      if (o->IsPendingRemoval()) freed.push_back(std::move(o));
    std::erase_if(_objects, [](const auto& o) { return o == nullptr; });
    ComponentsChanged();
    freed.clear();
    ComponentsChanged();
  }
}

}  // namespace engine
