// Scene loading by name: blocking and background loads, held activation, objects that
// survive a switch, the safe point for switches and failed loads that leave the scene running.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the components below report, provided to them as a service.
using Journal = std::vector<std::string>;

// A probe placed by the scene files. Its references are resolved before OnCreate, so the single
// journal line it writes there shows both which scene it woke in and what it could already see.
class Marker : public Component {
public:
  COMPONENT_TYPE(Marker)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_label);
    FIELD(_watch);
    FIELD(_far);
    FIELD(_refuse);
  }
  void OnCreate() override {
    // Thrown before the push_back, so a refusing marker leaves no journal entry. The quoted field
    // name in the message is what the fallback test looks for in the load's error.
    if (_refuse) throw std::runtime_error("field \"_refuse\": this marker refuses to be made");
    // With label "camera", a watched object "Spawn" and scene "Arena" this gives "camera:create in
    // Arena watching Spawn". An unset reference drops the " watching" part, so tests must match
    // the whole text.
    GetRuntime().Service<Journal>()->push_back(_label + ":create in " + GetScene().Name() +
                                               (_watch ? " watching " + _watch->Name() : ""));
  }
  std::string _label;
  Ref<Object> _watch, _far;
  bool _refuse = false;
};

// Writes nothing to the journal. It is there so that a test can compare _grip with the child
// object it should point to.
class Weapon : public Component {
public:
  COMPONENT_TYPE(Weapon)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_damage);
    FIELD(_grip);
  }
  int _damage = 1;
  Ref<Object> _grip;
};

// Asks for a blocking load from inside its update, then reports which scene it still runs in.
class Switcher : public Component {
public:
  COMPONENT_TYPE(Switcher)
  void OnUpdate() override {
    Journal& journal = *GetRuntime().Service<Journal>();
    // A true result here means only that the request was accepted. The next line still reads the
    // old scene's name, because the switch waits until the updates are over.
    journal.push_back(GetRuntime().Service<SceneManager>()->LoadScene("Arena") ? "switch:requested" : "switch:refused");
    journal.push_back("switch:update in " + GetRuntime().Service<SceneManager>()->Active().Name());
  }
  // Its entry shows that the old scene finishes the rest of its frame after the switch was
  // requested.
  void OnLateUpdate() override { GetRuntime().Service<Journal>()->push_back("switch:late"); }
};

// Scene content creates components by type name, so these types must be registered before a load
// meets them.
REGISTER_COMPONENT(Marker);
REGISTER_COMPONENT(Weapon);
REGISTER_COMPONENT(Switcher);

// Members are built in this order and destroyed in reverse. The manager is constructed from the
// runtime and the resources, so it has to stay below both.
struct SceneManagerFixture : ::testing::Test {
  Journal journal;
  Runtime runtime;
  // The macro must expand to a string literal, because it is joined to "/tests/data" at compile
  // time.
  Resources resources{CITRUS_SOURCE_DIR "/tests/data"};
  SceneManager manager{runtime, resources};

  // Both services have to be provided before the first load: Marker and Switcher dereference what
  // Service returns without a check.
  SceneManagerFixture() {
    runtime.Provide<Journal>(&journal);
    runtime.Provide<SceneManager>(&manager);
  }
  void Frame() { manager.RunFrame(1.0 / 60); }
  // Compares complete entries, so a prefix such as "camera:" would never match here.
  bool Logged(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
};

}  // namespace

TEST_F(SceneManagerFixture, BackgroundLoadHoldsAtNinetyPercentThenSwitches) {
  // Outside a frame a blocking load has taken effect by the time it returns, so the active scene
  // can be read at once.
  ASSERT_TRUE(manager.LoadScene("Street"));
  ASSERT_EQ(manager.Active().Name(), "Street");
  // Refs rather than raw pointers, because the test later asks whether each object still exists. A
  // Ref turns false once its object is gone.
  Ref<Object> keeper = manager.Active().Find("Keeper");
  Ref<Object> crate = manager.Active().Find("Crate");
  ASSERT_TRUE(keeper && crate);

  // One root per slice spreads the building over several frames. With everything built in one
  // slice, no progress value between 0 and 0.9 might be seen.
  manager.SetRootsPerSlice(1);
  auto load = manager.LoadSceneAsync("Arena");
  // Has to come before the first Frame, or the load could activate while the progress is still
  // being sampled.
  load->SetAllowActivation(false);
  std::vector<float> progress;
  for (int i = 0; i < 12; ++i) {
    Frame();
    progress.push_back(load->Progress());
  }
  // Equal neighbours count as sorted, so waiting at 0.9 for several frames passes while any step
  // backwards fails.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](float p) { return p > 0 && p < 0.9f; }))
      << "the scene is built over several frames";
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(manager.Active().Name(), "Street");
  EXPECT_TRUE(crate);
  // rfind with position 0 can match only at the start, which makes this a "starts with" test.
  EXPECT_FALSE(std::any_of(journal.begin(), journal.end(), [](auto& e) { return e.rfind("camera:", 0) == 0; }))
      << "no hook of the held scene has run";

  load->SetAllowActivation(true);
  // The scene is already built and only held, so one frame is enough to switch to it.
  Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->HasFailed());
  EXPECT_FLOAT_EQ(load->Progress(), 1);
  Scene& arena = manager.Active();
  EXPECT_EQ(arena.Name(), "Arena");
  EXPECT_EQ(manager.ActiveSettings().value("music", ""), "arena");
  // Crate went away with Street, while Keeper is the same object as before, now owned by Arena and
  // found there by name.
  EXPECT_FALSE(crate);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(&keeper->GetScene(), &arena);
  EXPECT_EQ(arena.Find("Keeper"), keeper.Get());

  // Scene paths resolved across roots, a later root included, before OnCreate ran.
  EXPECT_TRUE(Logged("camera:create in Arena watching Spawn"));
  auto* camera = arena.Find("Camera")->GetComponent<Marker>();
  EXPECT_EQ(camera->_far, arena.Find("Floor")->FindChild("Tile"));
  Object* pickup = arena.Find("Pickup");
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->GetComponent<Weapon>()->_grip, pickup->FindChild("Grip"));

  // The survivor keeps running in the new scene.
  Frame();
  EXPECT_TRUE(keeper);
}

TEST_F(SceneManagerFixture, BlockingLoadFromAnUpdateTakesEffectAtTheSafePoint) {
  ASSERT_TRUE(manager.LoadScene("Street"));
  // Created in Street and not marked to survive, so it disappears with that scene, as the last
  // check confirms.
  manager.Active().CreateObject("Switch")->AddComponent<Switcher>();
  Frame();
  // The order is the point: the request is accepted, the same update still sees Street, and the
  // late update runs before Arena takes over.
  const Journal expected = {"switch:requested", "switch:update in Street", "switch:late"};
  // Markers in both scenes may write to the same journal, so only the switcher's own entries are
  // compared.
  Journal switchEntries;
  for (auto& e : journal)
    if (e.rfind("switch:", 0) == 0) switchEntries.push_back(e);
  EXPECT_EQ(switchEntries, expected);
  EXPECT_EQ(manager.Active().Name(), "Arena");
  EXPECT_EQ(manager.Active().Find("Switch"), nullptr);
}

TEST_F(SceneManagerFixture, FailedLoadsLeaveTheCurrentSceneRunning) {
  ASSERT_TRUE(manager.LoadScene("Street"));
  Ref<Object> crate = manager.Active().Find("Crate");

  auto load = manager.LoadSceneAsync("Broken");
  // The limit of ten frames turns a load that never finishes into a failed assertion instead of an
  // endless loop.
  for (int i = 0; i < 10 && !load->IsDone(); ++i) Frame();
  ASSERT_TRUE(load->HasFailed());
  // The error has to lead an author to the place: the file, the quoted object path and the quoted
  // field.
  for (const char* mention : {"scenes/Broken.json", "\"/B\"", "\"_label\""})
    EXPECT_NE(load->Error().find(mention), std::string::npos) << load->Error();
  EXPECT_FALSE(Logged("a:create in Broken"));

  EXPECT_FALSE(manager.LoadScene("Missing"));
  // A name that climbs out of the scene folder is refused with the same false result as a missing
  // scene.
  EXPECT_FALSE(manager.LoadScene("../templates/Fighter"));
  // The background form still returns a handle for a missing scene. The failure is read from the
  // handle after a frame.
  auto missing = manager.LoadSceneAsync("Missing");
  Frame();
  EXPECT_TRUE(missing->HasFailed());
  EXPECT_NE(missing->Error().find("scenes/Missing.json"), std::string::npos) << missing->Error();

  EXPECT_EQ(manager.Active().Name(), "Street");
  EXPECT_TRUE(crate);
  EXPECT_EQ(manager.ActiveSettings().value("music", ""), "street");
  EXPECT_FALSE(manager.IsLoadPending());
}

// The new scene's hooks run after the old scene is gone, so a content error there cannot leave
// the old one running: the error names the file, object, component and field, and the game
// goes to its fallback scene with the objects that survive scene loads.
TEST_F(SceneManagerFixture, AHookThatRefusesItsContentLeadsToTheFallbackScene) {
  ASSERT_TRUE(manager.LoadScene("Street"));
  Ref<Object> keeper = manager.Active().Find("Keeper");
  manager.SetFallbackScene("Arena");

  auto load = manager.LoadSceneAsync("RefusesOnCreate");
  for (int i = 0; i < 10 && !load->IsDone(); ++i) Frame();
  ASSERT_TRUE(load->HasFailed());
  for (const char* mention : {"scenes/RefusesOnCreate.json", "\"/Bad\"", "Marker", "\"_refuse\""})
    EXPECT_NE(load->Error().find(mention), std::string::npos) << load->Error();
  // The failed load is already done at this point. This extra frame lets the fallback scene become
  // active before its name is checked.
  Frame();
  EXPECT_EQ(manager.Active().Name(), "Arena");
  EXPECT_TRUE(keeper) << "objects that survive scene loads survive a failed one too";
  EXPECT_EQ(keeper->GetComponent<Marker>()->GetScene().Name(), "Arena");

  // Here no Frame call is needed: the fallback is active again as soon as the blocking load
  // returns false.
  EXPECT_FALSE(manager.LoadScene("RefusesOnCreate")) << "a blocking load says it failed";
  EXPECT_EQ(manager.Active().Name(), "Arena");
  EXPECT_FALSE(manager.Active().Find("Fine"));
}

TEST_F(SceneManagerFixture, NewerLoadSupersedesAPendingOne) {
  auto first = manager.LoadSceneAsync("Arena");
  // Holding the first load keeps it pending, so the second request is certain to find something to
  // supersede.
  first->SetAllowActivation(false);
  Frame();
  auto second = manager.LoadSceneAsync("Street");
  // The older handle fails at the moment of the new request, without waiting for a frame.
  EXPECT_TRUE(first->HasFailed());
  for (int i = 0; i < 5 && !second->IsDone(); ++i) Frame();
  EXPECT_EQ(manager.Active().Name(), "Street");
  EXPECT_FALSE(Logged("camera:create in Arena watching Spawn"));
}
