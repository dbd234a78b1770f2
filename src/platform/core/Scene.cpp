#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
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
  _systems.clear();
}

std::size_t Scene::NextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

Object* Scene::CreateObject(std::string name, Object* parent) {
  _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object* created = _objects.back().get();
  if (parent) created->SetParent(parent, false);
  return created;
}

void Scene::AdoptObjects(std::vector<std::unique_ptr<Object>> objects) {
  ComponentsChanged();
  for (auto& o : objects) {
    o->MoveToScene(*this);
    for (auto& c : o->Components()) AddToWalks(*c);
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
  ComponentsChanged();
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

void Scene::AddToWalks(Component& c) {
  _toStart.push_back(&c);
  _updaters.push_back(&c);
  _lateUpdaters.push_back(&c);
}

void Scene::RunUpdate() {
  // Components added during this pass start next frame; removals wait for FlushRemovals, so
  // the pointers stay valid throughout.
  const std::size_t starting = _toStart.size();
  for (std::size_t i = 0; i < starting; ++i) {
    Component* c = _toStart[i];
    if (c->IsLive() && !c->IsPendingRemoval()) c->RunStartIfNeeded();
  }
  std::erase_if(_toStart, [](const Component* c) { return c->WasStarted(); });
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
