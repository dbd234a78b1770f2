// Scene objects: hierarchy, poses, life-cycle order, deferred removal and Ref.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
public:
  COMPONENT_TYPE(Recorder)
  explicit Recorder(std::vector<std::string>* journal, std::string label = "r") : _journal(journal), _label(std::move(label)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

private:
  void Note(const char* what) { _journal->push_back(_label + ":" + what); }
  std::vector<std::string>* _journal;
  std::string _label;
};

struct SceneFixture : ::testing::Test {
  std::vector<std::string> journal;  // outlives the scene, which reports to it when torn down
  Runtime runtime;
  Scene scene{runtime};
  void Frame() { runtime.Frame(scene, 1.0 / 60); }
};

}  // namespace

TEST_F(SceneFixture, HooksRunInLifeCycleOrder) {
  Object* o = scene.CreateObject("o");
  o->AddComponent<Recorder>(&journal);
  Frame();
  o->SetActive(false);
  o->SetActive(true);
  o->Destroy();
  Frame();
  // Once removed, the component gets no further per-frame steps, only its farewell hooks.
  const std::vector<std::string> expected = {"r:create", "r:enable", "r:start", "r:update", "r:late",
                                             "r:disable", "r:enable", "r:disable", "r:destroy"};
  EXPECT_EQ(journal, expected);
}

TEST_F(SceneFixture, InactiveObjectDefersCreationUntilSwitchedOn) {
  Object* parent = scene.CreateObject("parent");
  parent->SetActive(false);
  Object* child = scene.CreateObject("child", parent);
  child->AddComponent<Recorder>(&journal);
  Frame();
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
}

TEST_F(SceneFixture, ConstructionScopeDefersHooksUntilClosed) {
  {
    Scene::ConstructionScope scope(scene);
    scene.CreateObject("a")->AddComponent<Recorder>(&journal, "a");
    scene.CreateObject("b")->AddComponent<Recorder>(&journal, "b");
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
}

TEST_F(SceneFixture, RemovalIsDeferredToEndOfFrameAndRefsEmpty) {
  // A component that removes its neighbours and itself while the scene iterates.
  struct Remover : Component {
    COMPONENT_TYPE(Remover)
    std::vector<Object*> victims;
    int updates = 0;
    void OnUpdate() override {
      ++updates;
      for (Object* v : victims) v->Destroy();
      GetObject().Destroy();
    }
  };
  Object* killer = scene.CreateObject("killer");
  auto* remover = killer->AddComponent<Remover>();
  Object* victim = scene.CreateObject("victim");
  Object* victimChild = scene.CreateObject("victimChild", victim);
  victimChild->AddComponent<Recorder>(&journal);
  remover->victims = {victim};
  Ref<Object> victimRef(victim), childRef(victimChild), killerRef(killer);
  Ref<Remover> removerRef(remover);

  Frame();
  // The victim is skipped for the rest of the frame but freed only at its end.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable", "r:start", "r:disable", "r:destroy"}));
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(killerRef);
  EXPECT_FALSE(removerRef);
  EXPECT_EQ(scene.ObjectCount(), 0);
}

namespace {
// Takes a companion object with it when it is removed, as a fighter takes its shadow.
class Owner : public Component {
public:
  COMPONENT_TYPE(Owner)
  explicit Owner(Object* companion) : _companion(companion) {}
  void OnDestroy() override {
    if (Object* c = _companion.Get()) c->Destroy();
  }

private:
  Ref<Object> _companion;
};
}  // namespace

TEST_F(SceneFixture, ARemovalHookMayRemoveAnotherObject) {
  Object* companion = scene.CreateObject("companion");
  companion->AddComponent<Recorder>(&journal, "c");
  Object* owner = scene.CreateObject("owner");
  owner->AddComponent<Owner>(companion);
  const Ref<Object> kept = companion;
  Frame();
  journal.clear();
  owner->Destroy();
  Frame();
  EXPECT_EQ(kept.Get(), nullptr) << "the companion went with its owner";
  EXPECT_EQ(journal, (std::vector<std::string>{"c:update", "c:late", "c:disable", "c:destroy"}));
  Frame();  // nothing freed is left in the update list
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneFixture, ComponentsAddedDuringUpdateStartNextFrame) {
  struct Spawner : Component {
    COMPONENT_TYPE(Spawner)
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void OnUpdate() override {
      if (spawned) return;
      spawned = true;
      GetScene().CreateObject("spawned")->AddComponent<Recorder>(journal);
    }
  };
  scene.CreateObject("spawner")->AddComponent<Spawner>()->journal = &journal;
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"r:create", "r:enable"}));
  Frame();
  EXPECT_EQ(journal.back(), "r:late");
}

TEST_F(SceneFixture, ReparentingKeepsWorldPoseWhenAsked) {
  Object* a = scene.CreateObject("a");
  a->SetPosition({10, 0, 0});
  a->SetEulerAngles({0, 90, 0});
  a->SetLocalScale(Vec3(2));
  Object* b = scene.CreateObject("b");
  b->SetPosition({10, 0, 5});

  b->SetParent(a, true);
  EXPECT_NEAR(glm::distance(b->Position(), Vec3(10, 0, 5)), 0, 1e-4);
  EXPECT_NEAR(b->LossyScale().x, 1, 1e-5);

  Object* c = scene.CreateObject("c");
  c->SetLocalPosition({0, 0, 1});
  c->SetParent(a, false);
  // Local (0,0,1) under a parent turned 90° about y and scaled 2 lands at +x 2 from it.
  EXPECT_NEAR(glm::distance(c->Position(), Vec3(12, 0, 0)), 0, 1e-4);
  EXPECT_EQ(a->FindChild("c"), c);
  EXPECT_EQ(c->PathFrom(*a), "c");
}

TEST_F(SceneFixture, ParentingToOwnDescendantIsRefused) {
  Object* a = scene.CreateObject("a");
  Object* b = scene.CreateObject("b", a);
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
}

TEST(EulerAngles, RoundTripAndLookAt) {
  for (Vec3 e : {Vec3(0, 90, 0), Vec3(30, 45, 10), Vec3(0, 270, 0), Vec3(10, 180, 0)}) {
    const Vec3 back = EulerDegreesFromQuat(QuatFromEulerDegrees(e));
    const Quat q1 = QuatFromEulerDegrees(e), q2 = QuatFromEulerDegrees(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1, 1e-4) << e.x << "," << e.y << "," << e.z;
  }
  Runtime runtime;
  Scene scene(runtime);
  Object* o = scene.CreateObject("o");
  o->LookAt({5, 0, 0});
  EXPECT_NEAR(glm::distance(o->Forward(), Vec3(1, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(o->EulerAngles().y, 90, 1e-3);
}

TEST_F(SceneFixture, FindsComponentsUpAndDownTheHierarchy) {
  Object* root = scene.CreateObject("root");
  Object* mid = scene.CreateObject("mid", root);
  Object* leaf = scene.CreateObject("leaf", mid);
  auto* rec = mid->AddComponent<Recorder>(&journal);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), rec);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
  EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene.FindComponent<Recorder>(true), rec);
}

// Scene searches keep their answers while components and objects come and go between calls:
// the same order as a walk over the scene, derived types included, switches and removals seen
// at once, freed components never handed out, objects moved to another scene found there.
TEST_F(SceneFixture, SceneSearchesFollowComponentsAsTheyComeAndGo) {
  class Sub : public Recorder {
  public:
    COMPONENT_TYPE(Sub)
    using Recorder::Recorder;
  };
  auto labels = [](const std::vector<Recorder*>& found) {
    std::string out;
    for (Recorder* r : found) out += r->GetObject().Name() + (dynamic_cast<Sub*>(r) ? "*" : "") + " ";
    return out;
  };
  Object* a = scene.CreateObject("a");
  Object* b = scene.CreateObject("b");
  a->AddComponent<Recorder>(&journal);
  b->AddComponent<Sub>(&journal);
  EXPECT_EQ(labels(scene.FindComponents<Recorder>()), "a b* ");
  EXPECT_EQ(scene.FindComponents<Sub>().size(), 1u);

  Object* c = scene.CreateObject("c");
  auto* late = c->AddComponent<Recorder>(&journal);
  a->AddComponent<Sub>(&journal);  // a second one on the first object comes in its object's place
  EXPECT_EQ(labels(scene.FindComponents<Recorder>()), "a a* b* c ");
  EXPECT_EQ(scene.FindComponents<Sub>().size(), 2u);

  b->SetActive(false);
  EXPECT_EQ(labels(scene.FindComponents<Recorder>()), "a a* c ");
  EXPECT_EQ(labels(scene.FindComponents<Recorder>(true)), "a a* b* c ");
  b->SetActive(true);

  c->DestroyComponent(*late);
  a->Destroy();
  EXPECT_EQ(labels(scene.FindComponents<Recorder>()), "b* ") << "removals count at once";
  scene.FlushRemovals();
  EXPECT_EQ(labels(scene.FindComponents<Recorder>(true)), "b* ");
  EXPECT_EQ(scene.FindComponent<Sub>(), b->GetComponent<Sub>());

  Scene other(runtime);
  other.AdoptObjects(scene.ReleaseObject(*b));
  EXPECT_TRUE(scene.FindComponents<Recorder>(true).empty());
  EXPECT_EQ(labels(other.FindComponents<Recorder>()), "b* ");
  other.CreateObject("d")->AddComponent<Recorder>(&journal);
  b->AddComponent<Recorder>(&journal);
  EXPECT_EQ(labels(other.FindComponents<Recorder>()), "b* b d ") << "a moved object comes before those made after";
}

// Components whose per-frame hooks are the empty ones leave the per-frame walk; the others
// keep their hooks every frame, in creation order, also when switched off and on again or
// when they start late.
TEST_F(SceneFixture, PerFrameHooksKeepRunningForThoseWhoHaveThem) {
  class LateOnly : public Component {
  public:
    COMPONENT_TYPE(LateOnly)
    explicit LateOnly(std::vector<std::string>* journal) : _journal(journal) {}
    void OnLateUpdate() override { _journal->push_back("late-only"); }
    std::vector<std::string>* _journal;
  };
  class Idle : public Component {
  public:
    COMPONENT_TYPE(Idle)
  };
  Object* o = scene.CreateObject("o");
  o->AddComponent<Idle>();
  o->AddComponent<LateOnly>(&journal);
  auto* rec = o->AddComponent<Recorder>(&journal, "r");
  for (int i = 0; i < 3; ++i) Frame();
  rec->SetEnabled(false);
  Frame();
  rec->SetEnabled(true);
  Object* later = scene.CreateObject("later");
  later->SetActive(false);
  later->AddComponent<Recorder>(&journal, "l");
  Frame();
  later->SetActive(true);
  Frame();
  std::string frames;
  for (const std::string& entry : journal)
    if (entry.find("update") != std::string::npos || entry.find("late") != std::string::npos) frames += entry + " ";
  EXPECT_EQ(frames,
            "r:update late-only r:late r:update late-only r:late r:update late-only r:late "  // three frames
            "late-only "                                                                        // r switched off
            "r:update late-only r:late "                                                        // back on
            "r:update l:update late-only r:late l:late ");                                      // l switched on
}

// A component switched on late keeps its creation order in every walk: switched on by an
// OnStart, it starts in the same pass if the pass has not reached it yet, else next frame;
// switched on between frames, or off and on again before it started, it starts next frame.
// Each is updated ahead of the components created after it.
TEST_F(SceneFixture, ComponentsSwitchedOnLateKeepTheirCreationOrder) {
  class SwitchOnAtStart : public Component {
  public:
    COMPONENT_TYPE(SwitchOnAtStart)
    void OnStart() override {
      for (Object* o : targets) o->SetActive(true);
    }
    std::vector<Object*> targets;
  };
  const auto switchedOff = [&](const char* label) {
    Object* o = scene.CreateObject(label);
    o->SetActive(false);
    o->AddComponent<Recorder>(&journal, label);
    return o;
  };
  Object* first = switchedOff("first");  // switched on between frames, long after
  Object* early = switchedOff("early");  // switched on by the switcher, which comes after it
  auto* switcher = scene.CreateObject("switcher")->AddComponent<SwitchOnAtStart>();
  Object* late = switchedOff("late");    // switched on by the switcher, which comes before it
  scene.CreateObject("always")->AddComponent<Recorder>(&journal, "always");
  switcher->targets = {early, late};
  const auto frame = [&] {
    journal.clear();
    Frame();
    std::string hooks;
    for (const std::string& entry : journal)
      if (entry.find("create") == std::string::npos && entry.find("enable") == std::string::npos) hooks += entry + " ";
    return hooks;
  };
  EXPECT_EQ(frame(), "late:start always:start late:update always:update late:late always:late ");
  EXPECT_EQ(frame(), "early:start early:update late:update always:update early:late late:late always:late ");
  first->SetActive(true);
  first->SetActive(false);  // live for a moment, then off again before it started
  EXPECT_EQ(frame(), "early:update late:update always:update early:late late:late always:late ");
  first->SetActive(true);
  EXPECT_EQ(frame(),
            "first:start first:update early:update late:update always:update "
            "first:late early:late late:late always:late ");
}
