// HumanoidBody: the rig's bones and hierarchy, the rest pose, the hand holders, building once,
// the silhouettes of the looks and the example looks' content files.
#include "FighterLineUp.h"

#include "platform/core/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace engine;
using namespace citrus_test;

namespace {

// gtest builds a new fixture object for each test, so a test starts with a scene no other test has
// filled. The runtime is declared before the scene because members are built in order and
// destroyed in reverse: the scene is constructed with the runtime and must be gone before it.
class HumanoidBodyTest : public ::testing::Test {
protected:
  Runtime runtime;
  Scene scene{runtime};
};

// Hair would add to the head's bounds. Without it, the top of a body is the top of the skull,
// which the height checks below rely on.
FighterLook Bald(FighterSex sex = FighterSex::Male) {
  FighterLook look;
  look._sex = sex;
  look._hairStyle = HairStyle::Bald;
  return look;
}

// Counts the root itself and then adds the counts of each child's subtree. A lookup by name
// returns a single object and would hide a second bone of the same name; this gives 2 for it.
int CountNamed(const Object& root, const std::string& name) {
  int n = root.Name() == name ? 1 : 0;
  for (const Object* c : root.Children()) n += CountNamed(*c, name);
  return n;
}

}  // namespace

TEST_F(HumanoidBodyTest, BonesAreNamedAndParentedAsTheClipsExpect) {
  // Each row is a bone and its parent. The empty parent of the hips stands for the body object
  // itself, which is no bone.
  const std::pair<const char*, const char*> contract[] = {
      {"Hips", ""},
      {"Spine", "Hips"},
      {"Chest", "Spine"},
      {"Neck", "Chest"},
      {"Head", "Neck"},
      {"LeftUpperArm", "Chest"},
      {"LeftLowerArm", "LeftUpperArm"},
      {"LeftHand", "LeftLowerArm"},
      {"LeftHandWeaponHolder", "LeftHand"},
      {"RightUpperArm", "Chest"},
      {"RightLowerArm", "RightUpperArm"},
      {"RightHand", "RightLowerArm"},
      {"RightHandWeaponHolder", "RightHand"},
      {"LeftUpperLeg", "Hips"},
      {"LeftLowerLeg", "LeftUpperLeg"},
      {"LeftFoot", "LeftLowerLeg"},
      {"RightUpperLeg", "Hips"},
      {"RightLowerLeg", "RightUpperLeg"},
      {"RightFoot", "RightLowerLeg"},
  };
  // The 19 rows must match the number of bones in the enumeration. A bone added in code without a
  // row here fails at once, before the loop checks the rest.
  ASSERT_EQ(std::size(contract), std::size_t(HumanoidBones::kCount));
  Object* body = MakeFighter(scene, FighterLook{});
  for (const auto& [name, parent] : contract) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CountNamed(*body, name), 1);
    Object* bone = body->FindDescendant(name);
    // The lines below dereference the bone, so a missing one has to end the test here.
    ASSERT_NE(bone, nullptr);
    // Tests the first character of the parent's name: the empty string starts with its terminator,
    // so the hips expect "Body".
    EXPECT_EQ(bone->Parent()->Name(), *parent ? parent : "Body");
    bool holder = std::string(name).ends_with("WeaponHolder");
    // The holders are exempt because they are tilted in the hand;
    // HandHoldersSitInTheFistsPointingForwardAndUp checks their direction.
    if (!holder) {
      EXPECT_EQ(bone->LocalRotation(), Quat(1, 0, 0, 0)) << "rest rotations are identity";
    }
    // A scale on a bone would pass down to everything below it, weapons in the hand included, so
    // size has to come from offsets and from the parts.
    EXPECT_EQ(bone->LocalScale(), Vec3(1));
  }
  // The table in code agrees: names, parents and paths.
  for (HumanoidBone bone : HumanoidBones::All()) {
    // Three ways to reach a bone have to agree on one object: the search by path from the body,
    // the name in the table and the component's own lookup.
    Object* found = HumanoidBones::Find(*body, bone);
    ASSERT_NE(found, nullptr) << HumanoidBones::Path(bone);
    EXPECT_EQ(found->Name(), HumanoidBones::Name(bone));
    EXPECT_EQ(found, body->GetComponent<HumanoidBody>()->Bone(bone));
  }
  // Paths are relative to the body, so they begin with "Hips" and not with "Body".
  EXPECT_EQ(HumanoidBones::Path(HumanoidBone::RightHandWeaponHolder),
            "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/RightHandWeaponHolder");
  // Count is the end marker of the enumeration and no bone. Looking it up gives null.
  EXPECT_EQ(HumanoidBones::Find(*body, HumanoidBone::Count), nullptr);
}

TEST_F(HumanoidBodyTest, RestPoseStandsOnTheGroundFacingForwardWithTheLeftSideAtPlusX) {
  // Both sexes at normal height, then the two ends: short with the least build, tall with the
  // most. The expectations scale with the height, so one set of checks serves all four.
  struct Case {
    const char* what;
    FighterSex sex;
    float height, build;
  } cases[] = {{"male", FighterSex::Male, 1, 0.3f},
               {"female", FighterSex::Female, 1, 0.3f},
               {"short slim", FighterSex::Male, 0.8f, 0},
               {"tall heavy", FighterSex::Male, 1.2f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A scene for each case, so that the bodies do not pile up in the fixture's scene.
    Scene s(runtime);
    FighterLook look = Bald(c.sex);
    look._height = c.height;
    look._build = c.build;
    Object* body = MakeFighter(s, look);
    // The second argument is the object whose space the bounds are measured in; here y = 0 is the
    // ground under the body's origin.
    Box3 all = PartBounds(*body, *body);
    EXPECT_NEAR(all.min.y, 0, 0.005f) << "soles on the ground";
    // A height of 1 stands for 1.8 units, and the tolerance scales with it: the short case expects
    // 1.44 within 0.024, the tall one 2.16 within 0.036.
    EXPECT_NEAR(all.max.y, 1.8f * c.height, 0.03f * c.height) << "top of the head";
    for (const char* foot : {"LeftFoot", "RightFoot"})
      EXPECT_NEAR(PartBounds(*body->FindDescendant(foot), *body).min.y, 0, 0.005f) << foot;
    // Centred on the body's origin between the feet; the toes point at +z.
    EXPECT_NEAR(all.min.x + all.max.x, 0, 0.01f);
    Box3 shoe = PartBounds(*body->FindDescendant("LeftFoot"), *body);
    // The shoe reaches further ahead of the origin than behind it. With a heel at z = -0.1 the
    // toes must lie beyond 0.15; a foot turned backward fails.
    EXPECT_GT(shoe.max.z, -shoe.min.z + 0.05f);
    // Every left bone at +x mirrors a right bone at -x, at the same height and depth.
    for (const char* part : {"UpperArm", "LowerArm", "Hand", "HandWeaponHolder", "UpperLeg", "LowerLeg", "Foot"}) {
      Vec3 left = body->FindDescendant(std::string("Left") + part)->Position();
      Vec3 right = body->FindDescendant(std::string("Right") + part)->Position();
      // Rules out swapped sides and also a bone left on the centre line, where the mirror check
      // below would pass with 0 against 0.
      EXPECT_GT(left.x, 0.05f * c.height) << part;
      EXPECT_NEAR(left.x, -right.x, 1e-4f) << part;
      EXPECT_NEAR(left.y, right.y, 1e-4f) << part;
    }
    // Arms hang straight down at the sides, outside the hips.
    Object* shoulder = body->FindDescendant("LeftUpperArm");
    Object* hand = body->FindDescendant("LeftHand");
    EXPECT_NEAR(hand->Position().x, shoulder->Position().x, 1e-4f);
    // With the equal x above, this makes the arm hang down: for a height of 1 the hand is more
    // than 0.4 below the shoulder.
    EXPECT_LT(hand->Position().y, shoulder->Position().y - 0.4f * c.height);
    Box3 pelvis = PartBounds(*body->FindChild("Hips/Pelvis"), *body);
    // The inner edge of the hand may cut into the pelvis by at most 0.02. A heavy build widens the
    // pelvis, so the shoulders have to move out with it.
    EXPECT_GT(PartBounds(*hand, *body).min.x, pelvis.max.x - 0.02f);
  }
}

TEST_F(HumanoidBodyTest, EachLimbsMeshHangsFromItsJointTowardTheNextJoint) {
  // Rotating a bone about its origin must swing its mesh like a limb: the parts of a bone lie
  // between its joint and its child's joint, not centred on the joint.
  Object* body = MakeFighter(scene, FighterLook{});
  const std::pair<const char*, const char*> limbs[] = {
      {"LeftUpperArm", "LeftLowerArm"}, {"LeftLowerArm", "LeftHand"}, {"RightUpperArm", "RightLowerArm"},
      {"LeftUpperLeg", "LeftLowerLeg"}, {"LeftLowerLeg", "LeftFoot"}, {"RightLowerLeg", "RightFoot"},
  };
  for (const auto& [boneName, childName] : limbs) {
    SCOPED_TRACE(boneName);
    Object* bone = body->FindDescendant(boneName);
    // The next joint lies below this one, so the value is negative. For a joint at -0.3, the
    // lowest point of the mesh must fall between -0.4 and -0.25.
    float childY = bone->FindChild(childName)->LocalPosition().y;
    // Only parts directly under the bone count. Without the filter the upper arm would include the
    // forearm and the hand and reach far past the next joint.
    Box3 own = PartBounds(*bone, *bone, [&](const Object& part) { return part.Parent() == bone; });
    // Without any parts there is nothing for the comparisons below to measure.
    ASSERT_FALSE(own.Empty());
    EXPECT_LT(own.max.y, 0.1f) << "little above the joint";
    EXPECT_GT(own.min.y, childY - 0.1f) << "little past the next joint";
    EXPECT_LT(own.min.y, childY + 0.05f) << "reaches the next joint";
    EXPECT_NEAR(own.min.x + own.max.x, 0, 0.03f) << "around the bone's axis";
  }
  // The head sits on top of the neck joint.
  Box3 head = PartBounds(*body->FindDescendant("Head"), *body->FindDescendant("Head"));
  // Measured in the head's own space, so 0 is its joint: the head rises well above it, and chin
  // and hair may hang only a little below.
  EXPECT_GT(head.max.y, 0.15f);
  EXPECT_GT(head.min.y, -0.15f);
}

TEST_F(HumanoidBodyTest, BendingJointsMovesLimbsTheWayTheClipsAuthorThem) {
  Object* body = MakeFighter(scene, FighterLook{});
  Object* hand = body->FindDescendant("RightHand");
  Object* shoulder = body->FindDescendant("RightUpperArm");
  // Taken before any bone turns, as the reference for both the fixed shoulder and the height of
  // the hand.
  Vec3 shoulderAtRest = shoulder->Position();
  // A punch: the upper arm swings forward to about horizontal, the shoulder stays put.
  shoulder->SetLocalEulerAngles({-80, 0, 0});
  // The pitches add up along the chain: -80 and -10 leave the forearm at -90, exactly level. Only
  // the upper arm still drops, by cos 80, about 0.17 of its length, which the tolerance of 0.12 on
  // the hand's height allows for.
  body->FindDescendant("RightLowerArm")->SetLocalEulerAngles({-10, 0, 0});
  EXPECT_EQ(shoulder->Position(), shoulderAtRest);
  EXPECT_GT(hand->Position().z, 0.45f);
  EXPECT_NEAR(hand->Position().y, shoulderAtRest.y, 0.12f);
  // A knee bend (positive pitch on the lower leg) takes the foot backward.
  body->FindDescendant("LeftLowerLeg")->SetLocalEulerAngles({60, 0, 0});
  // The thigh stays vertical, so the foot moves back by sin 60, about 0.87 of the lower leg's
  // length.
  EXPECT_LT(body->FindDescendant("LeftFoot")->Position().z, -0.25f);
}

TEST_F(HumanoidBodyTest, HandHoldersSitInTheFistsPointingForwardAndUp) {
  Object* body = MakeFighter(scene, FighterLook{});
  for (const char* side : {"Left", "Right"}) {
    SCOPED_TRACE(side);
    Object* hand = body->FindDescendant(std::string(side) + "Hand");
    Object* holder = body->FindDescendant(std::string(side) + "HandWeaponHolder");
    ASSERT_EQ(holder->Parent(), hand);
    Box3 fist = PartBounds(*hand->FindChild("Fist"), *body);
    // A world position compared with a box in the body's space: this holds only while the body
    // stands unturned at the world origin.
    Vec3 p = holder->Position();
    // The holder must lie strictly inside the fist on all three axes, so that a handle passes
    // through the hand and not beside it.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GT(p[axis], fist.min[axis]);
      EXPECT_LT(p[axis], fist.max[axis]);
    }
    // A handle along the holder's +y points forward and somewhat up; its +x is the body's +x.
    Vec3 up = holder->Up();
    // The two limits bound the tilt of a unit vector: z above 0.8 means more than 53 degrees from
    // the vertical, y above 0.3 less than 73. A pitch of 60 gives about (0, 0.5, 0.87) and passes.
    EXPECT_GT(up.z, 0.8f);
    EXPECT_GT(up.y, 0.3f);
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(holder->Right().x, 1, 1e-5f);
    EXPECT_EQ(holder->GetComponentsInChildren<MeshRenderer>().size(), 0u) << "nothing drawn at the holder";
  }
}

TEST_F(HumanoidBodyTest, BodyWithARigIsNotBuiltAgain) {
  Object* body = MakeFighter(scene, FighterLook{});
  // The scene holds just this one fighter here, so the number is the full object count of a single
  // body with its rig. The checks below compare against it.
  const int objects = scene.ObjectCount();
  Object* hips = body->FindChild("Hips");
  // As a cloned template arrives: its children (the rig) first, then the component is created.
  EXPECT_EQ(HumanoidBody::Build(*body, FighterLook{}), hips);
  {
    Scene::ConstructionScope scope(scene);
    body->GetComponent<HumanoidBody>()->SetEnabled(false);
    body->AddComponent<HumanoidBody>();
  }
  // The unchanged count shows that neither the direct call nor the second component added even a
  // single part. The count of "Hips" alone would miss loose parts.
  EXPECT_EQ(scene.ObjectCount(), objects);
  EXPECT_EQ(CountNamed(*body, "Hips"), 1);
  // A body without a rig gets one from its component, built from the authored look.
  Object* other = MakeFighter(scene, FighterLook{});
  EXPECT_NE(other->FindChild("Hips"), nullptr);
  // An equal look gives an equal number of objects, so the second fighter doubles the count
  // exactly.
  EXPECT_EQ(scene.ObjectCount(), 2 * objects);
}

TEST_F(HumanoidBodyTest, MaleAndFemaleSilhouettesDiffer) {
  struct Measures {
    float shoulders, hips, chestDepthAtBust, hands;
  };
  // Builds the look in a scene of its own and returns plain numbers, which stay valid after that
  // scene and its body are gone.
  auto measure = [&](const FighterLook& look) {
    Scene s(runtime);
    Object* body = MakeFighter(s, look);
    Box3 chest = PartBounds(*body->FindDescendant("Chest"), *body);  // arms included: shoulder span
    Box3 pelvis = PartBounds(*body->FindChild("Hips/Pelvis"), *body);
    // The chest's subtree also holds the arms and the head. Keeping only the torso and the bust
    // makes the largest z the front of the chest and not that of a face or a fist.
    Box3 torso = PartBounds(*body->FindDescendant("Chest"), *body,
                            [](const Object& part) { return part.Name() == "Torso" || part.Name() == "Bust"; });
    Box3 fist = PartBounds(*body->FindDescendant("LeftHand"), *body);
    return Measures{chest.Size().x, pelvis.Size().x, torso.max.z, fist.Size().y};
  };
  // The differences must hold over the whole range of builds, not just for the default one.
  for (float build : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(build);
    FighterLook male = Bald(FighterSex::Male), female = Bald(FighterSex::Female);
    male._build = female._build = build;
    Measures m = measure(male), f = measure(female);
    EXPECT_GT(m.shoulders, f.shoulders * 1.15f);
    // Compares proportions, which overall size cannot blur. If the male hips are 0.6 of the
    // shoulder span, the female ones must be more than 0.78 of theirs.
    EXPECT_GT(f.hips / f.shoulders, m.hips / m.shoulders * 1.3f);
    EXPECT_GT(f.hips, m.hips * 0.95f);
    // The male torso is larger overall, so the female front may lie up to 0.01 behind it and still
    // pass.
    EXPECT_GT(f.chestDepthAtBust, m.chestDepthAtBust - 0.01f) << "a bust in front";
    EXPECT_GT(m.hands, f.hands * 1.1f);
  }
  // Heavier builds are broader.
  FighterLook slim = Bald(), heavy = Bald();
  slim._build = 0;
  heavy._build = 1;
  EXPECT_GT(measure(heavy).shoulders, measure(slim).shoulders * 1.2f);
}

TEST_F(HumanoidBodyTest, HairStylesAndOptionsChangeTheHeadsShape) {
  auto head = [&](const FighterLook& look) {
    Scene s(runtime);
    Object* body = MakeFighter(s, look);
    return PartBounds(*body->FindDescendant("Head"), *body);
  };
  // The looks differ only in hairstyle and cap, so a change in the bounds comes from those parts
  // alone.
  auto styled = [](HairStyle style, bool cap = false) {
    FighterLook look;
    look._hairStyle = style;
    look._cap = cap;
    return look;
  };
  // Two baselines: short hair is compared with the bare skull, and the other styles with short
  // hair.
  Box3 bald = head(styled(HairStyle::Bald)), shortHair = head(styled(HairStyle::Short));
  EXPECT_GT(shortHair.max.y, bald.max.y + 0.01f);
  EXPECT_GT(head(styled(HairStyle::Spiky)).max.y, shortHair.max.y + 0.03f);
  EXPECT_GT(head(styled(HairStyle::Mohawk)).max.y, shortHair.max.y + 0.02f);
  EXPECT_LT(head(styled(HairStyle::Ponytail)).min.z, shortHair.min.z - 0.05f) << "the tail sticks out at the back";
  EXPECT_LT(head(styled(HairStyle::Long)).min.y, shortHair.min.y - 0.05f) << "hair down to the shoulders";
  EXPECT_GT(head(styled(HairStyle::Short, true)).max.z, shortHair.max.z + 0.03f) << "the cap's brim";
  // Starts from the bald look, so that the beard alone can lower the bottom of the head.
  FighterLook bearded = styled(HairStyle::Bald);
  bearded._beard = true;
  EXPECT_LT(head(bearded).min.y, bald.min.y - 0.01f);
}

TEST_F(HumanoidBodyTest, LooksColourTheirParts) {
  // The look has to be one with hair, a jacket, a belt and gloves, since the paths below name
  // those parts and are followed without a null check.
  FighterLook look = *FighterLooks::Find("Hero");
  Object* body = MakeFighter(scene, look);
  auto color = [&](const char* path) { return body->FindChild(path)->GetComponent<MeshRenderer>()->_color; };
  EXPECT_EQ(color("Hips/Spine/Chest/Neck/Head/Skull"), look._skin);
  EXPECT_EQ(color("Hips/Spine/Chest/Neck/Head/Hair"), look._hair);
  EXPECT_EQ(color("Hips/Spine/Chest/Jacket"), look._jacketColor);
  EXPECT_EQ(color("Hips/Spine/Chest/Shirt"), look._top);
  EXPECT_EQ(color("Hips/LeftUpperLeg/Thigh"), look._trousers);
  EXPECT_EQ(color("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot/Shoe"), look._shoes);
  EXPECT_EQ(color("Hips/Belt"), look._accent);
  EXPECT_EQ(color("Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/Fist"), look._accent) << "gloves";
  // Only built-in primitives, so clones carry every part through their authored fields.
  for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>())
    EXPECT_NE(MeshBuilder::Primitive(r->_mesh), nullptr) << r->GetObject().Name();
}

// The example looks are content too: each has a body template in content/fighters/looks that
// says the same as the table in code. CITRUS_WRITE_LOOKS=<dir> writes them from the table.
namespace {

// Collects a look's fields into JSON through the same DescribeFields that loading uses, so a field
// added to the look turns up here without a change. The ordered object keeps the fields in the
// order they are described.
class JsonLookWriter : public FieldVisitor {
public:
  nlohmann::ordered_json _json = nlohmann::ordered_json::object();
  // Marks the visit as one that takes values out. The overloads receive references but do not
  // change what they refer to.
  bool IsReading() const override { return false; }
  void Value(const char* n, bool& v) override { _json[n] = v; }
  void Value(const char* n, int& v) override { _json[n] = v; }
  void Value(const char* n, float& v) override { _json[n] = Rounded(v); }
  // A colour becomes a list of three numbers; alpha is not written.
  void Value(const char* n, Color& v) override { _json[n] = {Rounded(v.r), Rounded(v.g), Rounded(v.b)}; }
  void Value(const char* n, std::string&) override { Unexpected(n); }
  void Value(const char* n, Vec2&) override { Unexpected(n); }
  void Value(const char* n, Vec3&) override { Unexpected(n); }
  void Value(const char* n, Vec4&) override { Unexpected(n); }
  void Value(const char* n, Quat&) override { Unexpected(n); }
  void Value(const char* n, Curve&) override { Unexpected(n); }
  void Value(const char* n, Gradient&) override { Unexpected(n); }
  void Value(const char* n, Ref<Object>&) override { Unexpected(n); }
  void Value(const char* n, ComponentSlot&) override { Unexpected(n); }
  bool BeginRecord(const char* n) override { return Unexpected(n); }
  void EndRecord() override {}
  bool BeginList(const char* n, std::size_t&) override { return Unexpected(n); }
  void EndList() override {}

private:
  // A float widened to double shows its error in text: 0.3f would print as 0.30000001192092896.
  // Rounding to thousandths gives 300 / 1000 = 0.3, as a person would write it.
  static double Rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }
  // Fails the test without stopping it, so that one run reports every field of an unknown type.
  // The name may be null, which must not reach the stream.
  static bool Unexpected(const char* n) {
    ADD_FAILURE() << "FighterLook field " << (n ? n : "?") << " has a type this writer does not know";
    return false;
  }
};

// Takes a copy because the visitor works on non-const references, while the table's look should
// stay untouched.
nlohmann::ordered_json LookTemplate(FighterLook look) {
  JsonLookWriter writer;
  look.DescribeFields(writer);
  // nlohmann turns a braced list of pairs that start with a string into an object. The component
  // list is made with an explicit array call so that its single entry stays inside a list.
  nlohmann::ordered_json component = {{"type", "HumanoidBody"}, {"_look", writer._json}};
  return {{"name", "Body"}, {"components", nlohmann::ordered_json::array({component})}};
}

// Indented JSON with lists of numbers kept on one line, as content files are written.
std::string Pretty(const nlohmann::ordered_json& j, int indent = 0) {
  // Members sit two spaces deeper than the closing bracket, which returns to the indent passed in.
  const std::string pad(std::size_t(indent + 2), ' ');
  if (j.is_object()) {
    std::string out = "{\n";
    for (auto it = j.begin(); it != j.end(); ++it)
      out += pad + nlohmann::json(it.key()).dump() + ": " + Pretty(it.value(), indent + 2) +
             (std::next(it) == j.end() ? "\n" : ",\n");
    return out + std::string(std::size_t(indent), ' ') + "}";
  }
  // The first element decides for the whole list: lists of objects get a line for each entry. The
  // empty check comes first because front() on an empty list is undefined.
  if (j.is_array() && !j.empty() && j.front().is_object()) {
    std::string out = "[\n";
    for (std::size_t i = 0; i < j.size(); ++i)
      out += pad + Pretty(j[i], indent + 2) + (i + 1 == j.size() ? "\n" : ",\n");
    return out + std::string(std::size_t(indent), ' ') + "]";
  }
  if (!j.is_array()) return j.dump();
  // Lists of plain values stay on one line, such as [1.0, 0.5, 0.0]; an empty list gives [].
  std::string out = "[";
  for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
  return out + "]";
}

}  // namespace

TEST_F(HumanoidBodyTest, ExampleLookFilesMatchTheLooksInCode) {
  const std::filesystem::path folder = std::filesystem::path(CITRUS_CONTENT_DIR) / "fighters" / "looks";
  // Writing comes before the comparison, so a run that writes into the content folder already
  // checks the new files.
  if (const char* out = std::getenv("CITRUS_WRITE_LOOKS"))
    for (const std::string& name : FighterLooks::Names())
      std::ofstream(std::filesystem::path(out) / (name + ".json"))
          << Pretty(LookTemplate(*FighterLooks::Find(name))) << "\n";

  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json") files.insert(entry.path().stem().string());
  // Comparing sets catches both directions, a look without a file and a file without a look,
  // whatever order the directory is listed in.
  EXPECT_EQ(files, std::set<std::string>(FighterLooks::Names().begin(), FighterLooks::Names().end()));

  for (const std::string& name : FighterLooks::Names()) {
    SCOPED_TRACE(name);
    std::ifstream in(folder / (name + ".json"));
    // Ends the test before the parser would throw on a stream that did not open.
    ASSERT_TRUE(in) << "missing " << (folder / (name + ".json"));
    nlohmann::json file = nlohmann::json::parse(in);
    // Going through text and back gives both sides the same unordered type, so the order of keys
    // and the layout of a file do not matter, only the values.
    EXPECT_EQ(file, nlohmann::json::parse(LookTemplate(*FighterLooks::Find(name)).dump()));
  }
  EXPECT_EQ(FighterLooks::Find("Nobody"), nullptr);
}
