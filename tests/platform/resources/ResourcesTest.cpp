// Templates from content files: fields, hierarchy, references, clones and the errors that
// refuse bad content with the file and the field named.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"
#include "platform/time/Curve.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A record inside a list. The Fighter template leaves _at out of its second point, which has to
// keep the default.
struct Point {
  Vec3 _at{0};
  float _weight = 1;
  void DescribeFields(FieldVisitor& visitor) {
    FIELD(_at);
    FIELD(_weight);
  }
};

enum class Mood { Calm, Angry };

// The target of Stats::_holder, a reference to a component instead of an object.
class Holder : public Component {
public:
  COMPONENT_TYPE(Holder)
  void DescribeFields(FieldVisitor& visitor) override { FIELD(_slots); }
  int _slots = 1;
};

// One component with a field of each kind the tests load: numbers, text, vectors, a rotation, a
// colour, curves, references, lists and an enum. _healthAtCreate and _handAtCreate are left out of
// the field list, so neither content nor a clone can set them.
class Stats : public Component {
public:
  COMPONENT_TYPE(Stats)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_health);
    FIELD(_speed);
    FIELD(_level);
    FIELD(_boss);
    FIELD(_label);
    FIELD(_size);
    FIELD(_offset);
    FIELD(_extra);
    FIELD(_facing);
    FIELD(_tint);
    FIELD(_falloff);
    FIELD(_fade);
    FIELD(_hand);
    FIELD(_self);
    FIELD(_target);
    FIELD(_holder);
    FIELD(_points);
    FIELD(_marks);
    FIELD(_mood);
  }
  // Records what the hook sees. If it ran before the fields or references were filled in, the
  // copies would hold the defaults, 100 and null.
  void OnCreate() override {
    _healthAtCreate = _health;
    _handAtCreate = _hand.Get();
  }
  float _health = 100;
  float _speed = 4.5f;  // never authored: keeps its default
  int _level = 1;
  bool _boss = false;
  std::string _label = "none";
  Vec2 _size{0};
  Vec3 _offset{0};
  Vec4 _extra{0};
  Quat _facing{1, 0, 0, 0};
  Color _tint;
  Curve _falloff;
  Gradient _fade;
  Ref<Object> _hand, _self, _target;
  Ref<Holder> _holder;
  std::vector<Point> _points;
  std::vector<Ref<Object>> _marks;
  Mood _mood = Mood::Calm;
  // No test authors this value, so reading -1 later means that OnCreate did not run.
  float _healthAtCreate = -1;
  Object* _handAtCreate = nullptr;
};

// Its two references test different scopes: _grip points inside the weapon's own template,
// _wielder is set by the template that nests it.
class Weapon : public Component {
public:
  COMPONENT_TYPE(Weapon)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_damage);
    FIELD(_grip);
    FIELD(_wielder);
  }
  int _damage = 1;
  Ref<Object> _grip, _wielder;
};

// Stands for a component whose set-up refuses its authored fields, and one that places a
// template of its own as it is created (as weapon racks and spawners do).
class Picky : public Component {
public:
  COMPONENT_TYPE(Picky)
  void DescribeFields(FieldVisitor& visitor) override { FIELD(_count); }
  // Counts before it may throw, so that a component whose set-up fails is counted too and needs a
  // matching OnDestroy.
  void OnCreate() override {
    ++created;
    if (_count > 8) throw std::runtime_error("field \"_count\": " + std::to_string(_count) + " is more than 8");
  }
  void OnDestroy() override { ++destroyed; }
  int _count = 1;
  // Shared by all instances and never reset. The totals in ResourcesHardening hold only as long as
  // no other test creates a Picky.
  static inline int created = 0, destroyed = 0;
};

class Placer : public Component {
public:
  COMPONENT_TYPE(Placer)
  void DescribeFields(FieldVisitor& visitor) override { FIELD(_template); }
  // Runs inside the instantiation of the outer template, so an error in the inner one passes
  // through both. The runtime must have been given the Resources service before such a template is
  // built.
  void OnCreate() override { GetRuntime().Service<Resources>()->Instantiate(GetScene(), _template, &GetObject()); }
  std::string _template;
};

// Registration makes the type names usable in content files; "Jetpack" below has none and is
// refused.
REGISTER_COMPONENT(Holder);
REGISTER_COMPONENT(Stats);
REGISTER_COMPONENT(Weapon);
REGISTER_COMPONENT(Picky);
REGISTER_COMPONENT(Placer);

// The order of the members matters: the scene is built with the runtime, and destruction runs in
// reverse.
struct ResourcesFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  Resources resources{CITRUS_SOURCE_DIR "/tests/data"};

  // The message of the error `call` throws, or "" when it does not throw.
  template <class F>
  static std::string ErrorOf(F call) {
    // Catches runtime_error only; an exception of another type escapes and fails the test. Since
    // "" means that nothing was thrown, callers need to look for text in the result.
    try {
      call();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
};

}  // namespace

TEST_F(ResourcesFixture, TemplateLoadsFieldsHierarchyAndReferences) {
  // Resources are named relative to the content root and without the ".json" ending.
  Object* fighter = resources.Instantiate(scene, "templates/Fighter");
  ASSERT_NE(fighter, nullptr);
  EXPECT_EQ(fighter->Name(), "Fighter");
  EXPECT_EQ(fighter->Tag(), "Enemy");
  EXPECT_EQ(fighter->Layer(), Layers::Enemy);
  EXPECT_EQ(fighter->LocalPosition(), Vec3(0, 0, 5));

  Object* hand = fighter->FindChild("Body/Hand");
  Object* weapon = fighter->FindChild("Weapon");
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(hand->Layer(), Layers::Item);
  // Layers are not inherited: the root is on Enemy, yet a child that names no layer is on Default.
  EXPECT_EQ(fighter->FindChild("Body")->Layer(), Layers::Default);
  EXPECT_EQ(weapon->Layer(), Layers::Item);  // from the template
  EXPECT_EQ(weapon->LocalPosition(), Vec3(0.5f, 0, 0));
  // The angle is read back from a rotation, so it only comes close to 90.
  EXPECT_NEAR(weapon->LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(hand->GetComponent<Holder>()->_slots, 2);

  auto* stats = fighter->GetComponent<Stats>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->_health, 80);
  EXPECT_EQ(stats->_speed, 4.5f);
  EXPECT_EQ(stats->_level, 3);
  EXPECT_TRUE(stats->_boss);
  EXPECT_EQ(stats->_label, "brute");
  EXPECT_EQ(stats->_size, Vec2(1, 2));
  EXPECT_EQ(stats->_offset, Vec3(1, 2, 3));
  EXPECT_EQ(stats->_extra, Vec4(1, 2, 3, 4));
  // The dot product of two unit quaternions is 1 when they are equal, which allows for rounding
  // that a comparison by component would not.
  EXPECT_NEAR(glm::dot(stats->_facing, QuatFromEulerDegrees({0, 90, 0})), 1, 1e-5);
  // An exact match: the channel must be 128 divided by 255, about 0.502, and not a rounded 0.5.
  EXPECT_EQ(stats->_tint, Color(1, 128 / 255.0f, 0, 128 / 255.0f));
  EXPECT_FLOAT_EQ(stats->_falloff.Evaluate(0), 1);
  EXPECT_FLOAT_EQ(stats->_falloff.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(stats->_fade.Evaluate(1).a, 0.5f);
  EXPECT_FLOAT_EQ(stats->_fade.Evaluate(1).r, 1);
  ASSERT_EQ(stats->_points.size(), 2u);
  EXPECT_EQ(stats->_points[0]._at, Vec3(0, 1, 0));
  EXPECT_EQ(stats->_points[0]._weight, 2);
  EXPECT_EQ(stats->_points[1]._at, Vec3(0));
  EXPECT_EQ(stats->_points[1]._weight, 3);
  EXPECT_EQ(stats->_mood, Mood::Angry);

  EXPECT_EQ(stats->_hand, hand);
  EXPECT_EQ(stats->_self, fighter);
  EXPECT_EQ(stats->_holder.Get(), hand->GetComponent<Holder>());
  ASSERT_EQ(stats->_marks.size(), 2u);
  EXPECT_EQ(stats->_marks[0], fighter->FindChild("Body"));
  // An empty reference keeps its place in the list, so the entries after it would not shift.
  EXPECT_FALSE(stats->_marks[1]);
  // OnCreate ran after the whole tree, references included, was set.
  EXPECT_EQ(stats->_healthAtCreate, 80);
  EXPECT_EQ(stats->_handAtCreate, hand);

  // The nested template: its own reference is relative to its root, the override's to the
  // file that wrote it.
  auto* tool = weapon->GetComponent<Weapon>();
  EXPECT_EQ(tool->_damage, 7);
  EXPECT_EQ(tool->_grip, weapon->FindChild("Grip"));
  EXPECT_EQ(tool->_wielder, hand);
}

TEST_F(ResourcesFixture, InstantiatesUnderParentAndCachesTheFile) {
  // An object made by hand serves as well as one from a template as the parent.
  Object* rack = scene.CreateObject("Rack");
  Object* a = resources.Instantiate(scene, "items/Wrench", rack);
  Object* b = resources.Instantiate(scene, "items/Wrench", rack);
  EXPECT_EQ(a->Parent(), rack);
  EXPECT_EQ(rack->Children().size(), 2u);
  // Both wrenches have a child named "Grip". The reference must lead to the one in its own
  // instance, not to that of the first wrench.
  EXPECT_EQ(b->GetComponent<Weapon>()->_grip, b->FindChild("Grip"));
  // The second call returns the same loaded file instead of reading it again.
  EXPECT_EQ(resources.Load("items/Wrench"), resources.Load("items/Wrench"));
}

TEST_F(ResourcesFixture, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  // Lies outside the tree that is cloned, so there is no counterpart in the clone to point to.
  Object* target = scene.CreateObject("Target");
  Object* original = resources.Instantiate(scene, "templates/Fighter");
  auto* stats = original->GetComponent<Stats>();
  stats->_target = target;
  stats->_health = 42;  // a live value, not the authored one, is what a clone copies
  // A change to the state of an object rather than to a component field; the clone has to carry it
  // as well.
  original->FindChild("Body")->SetActive(false);

  Object* clone = resources.Clone(scene, *original);
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone, original);
  auto* copy = clone->GetComponent<Stats>();
  Object* cloneHand = clone->FindChild("Body/Hand");
  EXPECT_EQ(copy->_hand, cloneHand);
  EXPECT_EQ(copy->_self, clone);
  EXPECT_EQ(copy->_holder.Get(), cloneHand->GetComponent<Holder>());
  EXPECT_EQ(copy->_marks[0], clone->FindChild("Body"));
  // References into the tree move to the clone's own objects, while this one stays on the shared
  // target.
  EXPECT_EQ(copy->_target, target);
  EXPECT_EQ(copy->_health, 42);
  // The clone's OnCreate already saw the copied 42, so cloning fills the fields before the hook,
  // as loading does.
  EXPECT_EQ(copy->_healthAtCreate, 42);
  EXPECT_FALSE(clone->FindChild("Body")->ActiveSelf());
  auto* tool = clone->FindChild("Weapon")->GetComponent<Weapon>();
  EXPECT_EQ(tool->_grip, clone->FindChild("Weapon/Grip"));
  // The hand lies outside the weapon but inside the fighter. References are therefore remapped
  // over the whole cloned tree and not for each nested template alone.
  EXPECT_EQ(tool->_wielder, cloneHand);

  // Everything the field lists describe came across: the two dumps read the same.
  const std::string dump = resources.Dump(*original);
  // The dump writes references as paths, which is why two trees of different objects can give
  // equal text. "Body/Hand" is relative to the dumped root, and the leading slash in "/Target"
  // starts from the scene.
  EXPECT_EQ(resources.Dump(*clone), dump);
  EXPECT_NE(dump.find("\"_hand\": \"Body/Hand\""), std::string::npos);
  EXPECT_NE(dump.find("\"_target\": \"/Target\""), std::string::npos);

  original->Destroy();
  // Runs a frame so that the destruction takes effect. A clone that still pointed into the
  // original would show it now.
  runtime.Frame(scene, 1.0 / 60);
  EXPECT_EQ(copy->_hand, cloneHand);
}

TEST_F(ResourcesFixture, BadContentIsRefusedNamingFileObjectAndField) {
  struct Case {
    const char* resource;
    std::vector<std::string> mentions;
  };
  // Each mention must appear somewhere in the message, in any order. NestedBad expects both files:
  // the outer one with the object that nests the template, and the inner one where the wrong value
  // stands.
  const std::vector<Case> cases = {
      {"errors/UnknownField", {"errors/UnknownField.json", "\"Bad\"", "Stats", "\"_healht\"", "unknown field"}},
      {"errors/WrongType", {"errors/WrongType.json", "\"_health\"", "expected a number", "\"lots\""}},
      {"errors/BadListElement", {"errors/BadListElement.json", "\"_points[1]\"", "expected an object"}},
      {"errors/ListNotList", {"\"_points\"", "expected a list"}},
      {"errors/ShortVector", {"\"_offset\"", "3 numbers"}},
      {"errors/BadCurveKey", {"\"_falloff[0].time\"", "expected a number"}},
      {"errors/UnknownComponent",
       {"errors/UnknownComponent.json", "\"Bad/Child\"", "unknown component type \"Jetpack\""}},
      {"errors/BadReference", {"\"_hand\"", "\"Nope/Hand\""}},
      {"errors/NoSuchComponentOnTarget", {"\"_holder\"", "Holder"}},
      {"errors/UnknownLayer", {"\"layer\"", "\"Enemies\""}},
      {"errors/UnknownObjectField", {"\"posiiton\"", "unknown field"}},
      {"errors/MissingTemplate", {"errors/MissingTemplate.json", "\"template\"", "items/Missing.json"}},
      {"errors/OverrideAbsent", {"errors/OverrideAbsent.json", "no Stats to override"}},
      {"errors/Loop", {"errors/Loop", "contains itself"}},
      {"errors/NestedBad", {"errors/NestedBad.json", "\"Outer/Inner\"", "errors/WrongType.json", "\"_health\""}},
      {"errors/NotJson", {"errors/NotJson.json", "not valid JSON"}},
      {"errors/DoesNotExist", {"errors/DoesNotExist.json", "no such resource file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    const std::string error = ErrorOf([&] { resources.Instantiate(scene, c.resource); });
    // An empty message means the bad file was accepted.
    ASSERT_FALSE(error.empty());
    for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
  // Nothing half-built is left behind, and no hook saw a half-built object.
  EXPECT_TRUE(scene.Roots().empty());
  EXPECT_TRUE(scene.FindComponents<Stats>(true).empty());
  // Removed objects are still counted until they are flushed, so the count of 0 is only meaningful
  // afterwards.
  scene.FlushRemovals();
  EXPECT_EQ(scene.ObjectCount(), 0);
  // The Try form answers the same bad content with null instead of an exception.
  EXPECT_EQ(resources.TryInstantiate(scene, "errors/WrongType"), nullptr);
}

TEST_F(ResourcesFixture, PathsLeavingTheContentFolderAreRefused) {
  // The first three climb out of the folder or start at the file system's root. The others are
  // refused for their form: an empty path, an empty or "." segment, a backslash.
  // "items/../../secret" shows that checking only the start of a path is not enough.
  for (const char* path :
       {"../secret", "/etc/passwd", "items/../../secret", "", "items//Wrench", "./items/Wrench", "items\\Wrench"}) {
    SCOPED_TRACE(path);
    // The word matters: a path that passed the rule but led to no file would fail with "no such
    // resource file" instead.
    const std::string error = ErrorOf([&] { resources.Load(path); });
    EXPECT_NE(error.find("refused"), std::string::npos) << error;
    // Sprites named in UI content ("_sprite") go through the same rule.
    const std::string sprite = ErrorOf([&] { Resources::ContentFile(resources.ContentRoot(), path, ".png"); });
    EXPECT_NE(sprite.find("refused"), std::string::npos) << sprite;
  }
  // The plain spelling of the same resource loads, so the rule does not simply turn everything
  // away.
  EXPECT_NO_THROW(resources.Load("items/Wrench"));
}

// Files that once ended the game: a number beyond the range of a double, nesting deep enough
// to exhaust the stack in the builder, a copy or a message, and content errors raised by a
// component's OnCreate, also from a template placed by another component as it is created.
TEST(ResourcesHardening, ContentThatCannotBeBuiltIsRefusedNamingTheFile) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("resources-hard-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "bad");
  // The stream is a temporary, so the file is closed and complete at the end of the statement,
  // before anything loads it.
  const auto write = [&](const std::string& name, const std::string& text) { std::ofstream(root / (name + ".json")) << text; };
  std::string deepChildren, deepList = std::string(200000, '[') + std::string(200000, ']');
  // Each round opens an object and a list, so 100000 rounds nest 200000 levels, as deep as
  // deepList.
  for (int i = 0; i < 100000; ++i) deepChildren += "{\"children\": [";
  deepChildren += "{}";
  for (int i = 0; i < 100000; ++i) deepChildren += "]}";
  std::string tooDeepByOne;
  for (int i = 0; i < 64; ++i) tooDeepByOne += "[";
  // The 64 lists stand inside the root object, the component list and the component, which makes
  // 67 levels against the limit of 64.
  tooDeepByOne = "{\"components\": [{\"type\": \"Stats\", \"_label\": " + tooDeepByOne + std::string(64, ']') + "}]}";
  // 1e400 is valid JSON grammar, but the largest double is about 1.8e308.
  write("bad/HugeNumber", R"({"name": "X", "position": [1e400, 0, 0]})");
  write("bad/DeepChildren", deepChildren);
  write("bad/DeepList", "{\"components\": [{\"type\": \"Stats\", \"_points\": " + deepList + "}]}");
  write("bad/JustTooDeep", tooDeepByOne);
  // Two billion still fits an int, so the field itself loads and the refusal comes from
  // Picky::OnCreate.
  write("bad/PickyRoot", R"({"name": "Rack", "components": [{"type": "Picky", "_count": 2000000000}]})");
  // The root's Picky keeps its default of 1 and is set up without complaint; only the child's 9
  // fails. This leaves a component that succeeded to be taken down as well.
  write("bad/PickyChild", R"({"name": "Rack", "components": [{"type": "Picky"}],
                             "children": [{"name": "Slot", "components": [{"type": "Picky", "_count": 9}]}]})");
  // This file and the next are sound in themselves. The error arises in the template they place,
  // and the message has to name both files.
  write("bad/PlacesHugeNumber", R"({"name": "Spawner", "components": [{"type": "Placer", "_template": "bad/HugeNumber"}]})");
  write("bad/PlacesPicky", R"({"name": "Spawner", "components": [{"type": "Placer", "_template": "bad/PickyRoot"}]})");

  struct Case {
    const char* resource;
    std::vector<std::string> mentions;
  };
  const std::vector<Case> cases = {
      {"bad/HugeNumber", {"bad/HugeNumber.json", "out of range"}},
      {"bad/DeepChildren", {"bad/DeepChildren.json", "nest more than 64"}},
      {"bad/DeepList", {"bad/DeepList.json", "nest more than 64"}},
      {"bad/JustTooDeep", {"bad/JustTooDeep.json", "nest more than 64"}},
      {"bad/PickyRoot", {"bad/PickyRoot.json", "\"/Rack\"", "Picky", "\"_count\"", "2000000000"}},
      {"bad/PickyChild", {"bad/PickyChild.json", "\"/Rack/Slot\"", "\"_count\": 9"}},
      {"bad/PlacesHugeNumber", {"bad/PlacesHugeNumber.json", "Placer", "bad/HugeNumber.json", "out of range"}},
      {"bad/PlacesPicky", {"bad/PlacesPicky.json", "bad/PickyRoot.json", "\"_count\""}},
  };
  Runtime runtime;
  Scene scene{runtime};
  Resources resources{root};
  // Placer asks the runtime for this service in its OnCreate.
  runtime.Provide(&resources);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    std::string error;
    try {
      resources.Instantiate(scene, c.resource);
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    ASSERT_FALSE(error.empty());
    for (const std::string& mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
  // What was built is taken down again; every component whose OnCreate ran gets its OnDestroy.
  scene.FlushRemovals();
  EXPECT_EQ(scene.ObjectCount(), 0);
  // PickyRoot creates one, PickyChild two and PlacesPicky one through its inner template, 4 in
  // all. The equal number below shows that the components whose OnCreate threw were destroyed too.
  EXPECT_EQ(Picky::created, 4);
  EXPECT_EQ(Picky::destroyed, 4);
  // Nesting up to the limit is fine.
  write("bad/DeepButFine", "{\"components\": [{\"type\": \"Stats\", \"_label\": " + std::string(61, '[') +
                              std::string(61, ']') + "}]}");
  // Only loaded, not built: _label is a string field, and a list in it would be refused for its
  // type when a Stats is made from it.
  EXPECT_NO_THROW(resources.Load("bad/DeepButFine"));
  std::filesystem::remove_all(root);
}
