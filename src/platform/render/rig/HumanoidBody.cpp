// HumanoidBody: building the fighters' rig and their bodies out of primitive meshes.
#include "platform/render/rig/HumanoidBody.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

// Turns a FighterLook into a tree of scene objects: bones hung one from another, with primitive
// meshes as their children. Proportions reduces sex and build to widths and joint distances, and
// RigBuilder places bones and parts from them, multiplying by the look's height on the way. The
// skeleton has to come first, because a part is parented to a bone looked up in _bones. The
// component runs this when it is created, and a body that already has its hips is left as it is.
REGISTER_COMPONENT(HumanoidBody);

namespace {

// Factors below 1 darken; alpha is kept. Nothing clamps the result, so a factor above 1 could push
// a channel past 1.
Color Shade(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

constexpr Color kInk{0.08f, 0.06f, 0.09f};  // eyes
// Head parts are drawn a little larger than life: a big head reads well at the game's
// distance. With it the top of the skull is 1.8 above the soles at height 1.
constexpr float kHeadScale = 1.08f;

// Widths and depths of the figure, in units of a figure 1.8 tall, from sex and build.
struct Proportions {
  // These are halves and get doubled where a part is sized; the depths and the other widths are
  // full sizes.
  float hipHalf, waistHalf, chestHalf;  // half widths of pelvis, waist and chest
  float waistDepth, chestDepth;
  float armWidth, legWidth, neckWidth;
  float shoulderX, legX;  // joints' distance from the middle
  float hand, foot;       // scale of hands and shoes

  // Each measure grows linearly with b, which the caller clamps to 0..1. A male at 0.3 gets
  // chestHalf 0.21 + 0.07 * 0.3 = 0.231. The female neck, hands and feet keep one size at every
  // build.
  Proportions(bool female, float b) {
    if (female) {
      hipHalf = 0.185f + 0.04f * b;
      waistHalf = 0.115f + 0.05f * b;
      chestHalf = 0.165f + 0.035f * b;
      waistDepth = 0.19f + 0.08f * b;
      chestDepth = 0.22f + 0.05f * b;
      armWidth = 0.095f + 0.03f * b;
      legWidth = 0.15f + 0.05f * b;
      neckWidth = 0.095f;
      legX = 0.105f + 0.03f * b;
      hand = 0.92f;
      foot = 0.88f;
    } else {
      hipHalf = 0.15f + 0.05f * b;
      waistHalf = 0.145f + 0.08f * b;
      chestHalf = 0.21f + 0.07f * b;
      waistDepth = 0.21f + 0.14f * b;
      chestDepth = 0.25f + 0.09f * b;
      armWidth = 0.125f + 0.055f * b;
      legWidth = 0.165f + 0.07f * b;
      neckWidth = 0.12f + 0.05f * b;
      legX = 0.095f + 0.035f * b;
      hand = 1.1f + 0.1f * b;
      foot = 1.0f + 0.05f * b;
    }
    // Comes last because it reads chestHalf and armWidth. With 0.45 instead of half the arm's
    // width, the arm's inner side sinks 0.05 of its width into the chest and leaves no gap.
    shoulderX = chestHalf + armWidth * 0.45f;
  }
};

// Builds one rig. Positions and sizes are written for a figure 1.8 tall and scaled by the
// look's height (head parts also by its head size).
class RigBuilder {
public:
  // The floors keep a zero or negative height or head size from collapsing or mirroring the
  // figure. They also keep the scale positive, which matters because Part reads a negative scale
  // as "use the height".
  RigBuilder(Object& body, const FighterLook& look)
      : _body(body),
        _look(look),
        _h(std::max(0.05f, look._height)),
        _hs(std::max(0.05f, look._headSize)),
        _female(look._sex == FighterSex::Female),
        _p(_female, std::clamp(look._build, 0.0f, 1.0f)) {}

  // Skeleton fills _bones, which the other steps read. The last argument of Leg is the sign of x
  // on that side: left is +x.
  Object* Run() {
    Skeleton();
    Torso();
    Head();
    Hair();
    Arm(HumanoidBone::LeftUpperArm, HumanoidBone::LeftLowerArm, HumanoidBone::LeftHand);
    Arm(HumanoidBone::RightUpperArm, HumanoidBone::RightLowerArm, HumanoidBone::RightHand);
    Leg(HumanoidBone::LeftUpperLeg, HumanoidBone::LeftLowerLeg, HumanoidBone::LeftFoot, 1);
    Leg(HumanoidBone::RightUpperLeg, HumanoidBone::RightLowerLeg, HumanoidBone::RightFoot, -1);
    return BoneObject(HumanoidBone::Hips);
  }

private:
  using B = HumanoidBone;

  // Null until Skeleton has created that bone. B::Count is no valid index here.
  Object* BoneObject(B bone) const { return _bones[static_cast<int>(bone)]; }

  // Bones stand at their joints with identity rotations: the rest pose is positions only.
  void Skeleton() {
    // The same drop as the Fist part in Arm, so the weapon holder stays at the fist's centre for
    // every hand size: 0.07 * 0.92 = 0.0644 for a female.
    const float handDrop = 0.07f * _p.hand;
    // Offsets from the parent bone, indexed by the enum's value, so the rows must keep the order
    // of HumanoidBone. The heights add up: 0.95 - 0.05 - 0.40 - 0.40 leaves the ankle at 0.1, and
    // the spine's chain puts the head bone at 1.575.
    const Vec3 rest[HumanoidBones::kCount] = {
        {0, 0.95f, 0},              // Hips: the middle of the pelvis
        {0, 0.10f, 0},              // Spine: the small of the back
        {0, 0.20f, 0},              // Chest
        {0, 0.27f, 0},              // Neck: between the shoulders
        {0, 0.055f, 0},             // Head: the top of the neck
        {_p.shoulderX, 0.17f, 0},   // LeftUpperArm: shoulder joint
        {0, -0.27f, 0},             // LeftLowerArm: elbow
        {0, -0.25f, 0},             // LeftHand: wrist
        {-_p.shoulderX, 0.17f, 0},  // RightUpperArm
        {0, -0.27f, 0},             // RightLowerArm
        {0, -0.25f, 0},             // RightHand
        {_p.legX, -0.05f, 0},       // LeftUpperLeg: hip joint
        {0, -0.40f, 0},             // LeftLowerLeg: knee
        {0, -0.40f, 0},             // LeftFoot: ankle, 0.1 above the soles
        {-_p.legX, -0.05f, 0},      // RightUpperLeg
        {0, -0.40f, 0},             // RightLowerLeg
        {0, -0.40f, 0},             // RightFoot
        {0, -handDrop, 0.005f},     // LeftHandWeaponHolder: in the fist
        {0, -handDrop, 0.005f},     // RightHandWeaponHolder
    };
    Scene& scene = _body.GetScene();
    // Parents must come before their children in this list, since a child's parent object is read
    // from _bones.
    for (B bone : HumanoidBones::All()) {
      B parent = HumanoidBones::Parent(bone);
      // Count stands for "no parent": that bone hangs from the body itself.
      Object* parentObject = parent == B::Count ? &_body : BoneObject(parent);
      Object* o = scene.CreateObject(HumanoidBones::Name(bone), parentObject);
      o->SetLocalPosition(rest[static_cast<int>(bone)] * _h);
      _bones[static_cast<int>(bone)] = o;
    }
    // A held handle runs along the holder's +y, which points forward and 30 degrees up.
    for (B holder : {B::LeftHandWeaponHolder, B::RightHandWeaponHolder})
      BoneObject(holder)->SetLocalEulerAngles({60, 0, 0});
  }

  // Creates one mesh object under a bone. The scale goes into the position and the renderer's
  // _size, not into the object's transform. The renderer is returned so that callers can change
  // its flags.
  MeshRenderer* Part(B bone, const char* name, const char* mesh, Vec3 position, Vec3 size, const Color& color,
                     Vec3 euler = Vec3(0), float scale = -1) {
    if (scale < 0) scale = _h;
    Object* o = _body.GetScene().CreateObject(name, BoneObject(bone));
    o->SetLocalPosition(position * scale);
    if (euler != Vec3(0)) o->SetLocalEulerAngles(euler);
    auto* r = o->AddComponent<MeshRenderer>();
    r->_mesh = mesh;
    r->_size = size * scale;
    r->_color = color;
    return r;
  }
  // A head part: scaled by the head size as well.
  MeshRenderer* HeadPart(const char* name, const char* mesh, Vec3 position, Vec3 size, const Color& color,
                         Vec3 euler = Vec3(0)) {
    // The head bone's own position follows the height alone, so a larger head grows out from the
    // top of the neck.
    return Part(B::Head, name, mesh, position, size, color, euler, _h * _hs * kHeadScale);
  }
  // Small dark face details: no outline, which would swallow them.
  void Detail(const char* name, Vec3 position, Vec3 size, const Color& color, Vec3 euler = Vec3(0)) {
    HeadPart(name, "box", position, size, color, euler)->_castsOutline = false;
  }

  void Torso() {
    const Color top = _look._top;
    Part(B::Hips, "Pelvis", "roundedBox", {0, -0.01f, 0}, {2 * _p.hipHalf, 0.24f, _p.waistDepth}, _look._trousers);
    // Slightly larger than the pelvis, so it stands 0.007 proud on every side instead of sharing
    // its faces.
    Part(B::Hips, "Belt", "box", {0, 0.085f, 0}, {2 * _p.hipHalf + 0.014f, 0.05f, _p.waistDepth + 0.014f},
         _look._accent);
    if (_look._skirt)
      Part(B::Hips, "Skirt", "cylinder", {0, -0.1f, 0}, {2 * _p.hipHalf + 0.09f, 0.26f, _p.waistDepth + 0.12f},
           _look._trousers);
    Part(B::Spine, "Waist", "roundedBox", {0, 0.09f, 0}, {2 * _p.waistHalf, 0.28f, _p.waistDepth}, top);
    // Tests the look's raw build, not the clamped one; the widths still come from the clamped
    // value.
    if (_look._build > 0.55f && !_female)
      Part(B::Spine, "Belly", "capsule", {0, 0.06f, _p.waistDepth * 0.2f},
           {2 * _p.waistHalf * 0.9f, 0.26f, _p.waistDepth * 0.85f}, top);
    Part(B::Chest, "Torso", "roundedBox", {0, 0.09f, 0}, {2 * _p.chestHalf, 0.32f, _p.chestDepth}, top);
    if (_female)
      for (float side : {1.0f, -1.0f})
        Part(B::Chest, "Bust", "capsule", {side * 0.068f, 0.07f, _p.chestDepth * 0.5f - 0.02f}, {0.12f, 0.11f, 0.1f},
             top);
    if (_look._jacket) {
      // A shell over the back and sides; the shirt shows between the open front flaps.
      const Color jacket = _look._jacketColor;
      // In front, the layers must stay in order: measured from the chest's front face, the jacket
      // reaches 0.006, the shirt panel 0.025 and the flaps about 0.034. Changing one offset can
      // bury the shirt or the flaps.
      Part(B::Chest, "Jacket", "roundedBox", {0, 0.095f, -0.004f},
           {2 * _p.chestHalf + 0.03f, 0.33f, _p.chestDepth + 0.02f}, jacket);
      Part(B::Spine, "JacketWaist", "roundedBox", {0, 0.07f, -0.004f},
           {2 * _p.waistHalf + 0.03f, 0.3f, _p.waistDepth + 0.02f}, jacket);
      Part(B::Chest, "Shirt", "box", {0, 0.07f, 0.5f * _p.chestDepth + 0.01f}, {_p.chestHalf * 0.75f, 0.3f, 0.03f},
           top);
      Part(B::Spine, "Shirt", "box", {0, 0.07f, 0.5f * _p.waistDepth + 0.01f}, {_p.waistHalf * 0.75f, 0.3f, 0.03f},
           top);
      // Before the slight tilt, a flap runs from 0.36 to 0.88 of chestHalf and the shirt panel
      // ends at 0.375, so the flaps just cover its edges.
      for (float side : {1.0f, -1.0f})
        Part(B::Chest, "Flap", "box", {side * _p.chestHalf * 0.62f, -0.06f, _p.chestDepth * 0.5f + 0.016f},
             {_p.chestHalf * 0.52f, 0.52f, 0.035f}, jacket, {-4, 0, side * -3.0f});
    }
    // Starts 0.03 below the neck bone, inside the torso's top, and ends above the head bone, so no
    // gap opens at either end.
    Part(B::Neck, "Throat", "capsule", {0, 0.05f, 0}, {_p.neckWidth, 0.16f, _p.neckWidth}, _look._skin);
  }

  void Head() {
    const Color skin = _look._skin;
    // The skull's top is (0.06 + 0.15) * 1.08 = 0.227 above the head bone, which stands at 1.575:
    // together about 1.8.
    HeadPart("Skull", "sphere", {0, 0.06f, 0}, {0.26f, 0.3f, 0.28f}, skin);
    if (!_female) HeadPart("Jaw", "roundedBox", {0, -0.02f, 0.035f}, {0.2f, 0.12f, 0.2f}, skin);
    HeadPart("Nose", "capsule", {0, 0.05f, 0.14f}, {0.05f, 0.07f, 0.06f}, skin);
    // Long hair has locks hanging where the ears would be.
    if (_look._hairStyle != HairStyle::Long)
      for (float side : {1.0f, -1.0f})
        HeadPart("Ear", "capsule", {side * 0.128f, 0.05f, -0.005f}, {0.04f, 0.08f, 0.06f}, skin);
    const float eyeHeight = _female ? 0.06f : 0.05f;
    const Color brow = Shade(_look._hair, 0.7f);
    for (float side : {1.0f, -1.0f}) {
      Detail("Eye", {side * 0.052f, 0.085f, 0.122f}, {0.035f, eyeHeight, 0.03f}, kInk);
      // Inner ends lowered: a determined look.
      Detail("Brow", {side * 0.055f, 0.128f, 0.115f}, {0.07f, 0.02f, 0.03f}, brow, {0, 0, side * 12.0f});
    }
    const Color lips = _female ? Color(0.62f, 0.2f, 0.22f) : Shade(skin, 0.45f);
    // The male mouth sits on the front of the jaw, 0.035 + 0.1 = 0.135. A female has no jaw part,
    // so hers moves back to the skull's surface.
    Detail("Mouth", {0, -0.005f, _female ? 0.123f : 0.135f}, {0.07f, 0.014f, 0.02f}, lips);
    if (_look._beard) HeadPart("Beard", "roundedBox", {0, -0.06f, 0.075f}, {0.21f, 0.1f, 0.13f}, _look._hair);
  }

  // First the covering of the skull, then what the style adds. A worn cap replaces the cap of hair
  // and goes on any style, bald included.
  void Hair() {
    const Color hair = _look._hair;
    const HairStyle style = _look._hairStyle;
    const bool capOfHair = style == HairStyle::Short || style == HairStyle::Spiky || style == HairStyle::Ponytail ||
                           style == HairStyle::Long;
    if (_look._cap) {
      HeadPart("Cap", "sphere", {0, 0.16f, -0.01f}, {0.295f, 0.18f, 0.315f}, _look._accent);
      HeadPart("Brim", "box", {0, 0.165f, 0.17f}, {0.23f, 0.022f, 0.15f}, Shade(_look._accent, 0.85f));
    } else if (capOfHair) {
      HeadPart("Hair", "sphere", {0, 0.145f, -0.025f}, {0.285f, 0.21f, 0.305f}, hair);
    }
    switch (style) {
      case HairStyle::Spiky:
        // Spikes would stick out through the cap, and so would the mohawk's crest below.
        if (_look._cap) break;
        for (const auto& [position, euler] : {std::pair<Vec3, Vec3>{{0, 0.25f, 0.05f}, {30, 45, 0}},
                                              {{0, 0.27f, -0.05f}, {-20, 45, 0}},
                                              {{0.08f, 0.23f, -0.01f}, {0, 45, -38}},
                                              {{-0.08f, 0.23f, -0.01f}, {0, 45, 38}},
                                              {{0, 0.2f, -0.13f}, {-55, 45, 0}}})
          HeadPart("Spike", "box", position, {0.07f, 0.14f, 0.07f}, hair, euler);
        break;
      case HairStyle::Mohawk:
        if (!_look._cap) HeadPart("Crest", "roundedBox", {0, 0.215f, -0.02f}, {0.06f, 0.14f, 0.32f}, hair);
        break;
      case HairStyle::Ponytail:
        // The tail hangs behind the head, so it is kept under a cap too, as long hair is.
        HeadPart("Tail", "capsule", {0, 0.02f, -0.18f}, {0.09f, 0.3f, 0.09f}, hair, {18, 0, 0});
        HeadPart("Tie", "capsule", {0, 0.15f, -0.155f}, {0.075f, 0.05f, 0.075f}, _look._accent);
        break;
      case HairStyle::Long:
        HeadPart("Mane", "roundedBox", {0, 0.0f, -0.09f}, {0.3f, 0.4f, 0.11f}, hair);
        for (float side : {1.0f, -1.0f})
          HeadPart("Lock", "capsule", {side * 0.125f, 0.02f, 0.02f}, {0.06f, 0.26f, 0.09f}, hair);
        break;
      // Short hair is already complete with the cap of hair, and bald adds nothing.
      case HairStyle::Short:
      case HairStyle::Bald:
        break;
    }
  }

  void Arm(B upper, B lower, B hand) {
    const bool jacket = _look._jacket;
    // A jacket overrides the sleeves on both segments. Without one, short sleeves colour the upper
    // arm and leave the forearm bare.
    const Color upperColor = jacket ? _look._jacketColor : (_look._sleeves != Sleeves::None ? _look._top : _look._skin);
    const Color lowerColor = jacket ? _look._jacketColor : (_look._sleeves == Sleeves::Long ? _look._top : _look._skin);
    const float w = _p.armWidth;
    Part(upper, "Shoulder", "capsule", {0, -0.02f, 0}, Vec3(w * 1.3f), upperColor);
    // Limb parts overlap at the joints so that bending opens no gap: this one ends at 0.13 + 0.165
    // = 0.295 below the shoulder, past the elbow at 0.27.
    Part(upper, "UpperArm", "capsule", {0, -0.13f, 0}, {w, 0.33f, w}, upperColor);
    Part(lower, "Forearm", "capsule", {0, -0.12f, 0}, {w * 0.9f, 0.3f, w * 0.9f}, lowerColor);
    const float s = _p.hand;
    const Color handColor = _look._gloves ? _look._accent : _look._skin;
    // Hand size multiplies the offset as well as the size, which keeps the fist at the wrist and
    // around the weapon holder.
    Part(hand, "Fist", "roundedBox", {0, -0.07f * s, 0.005f}, Vec3(0.095f, 0.125f, 0.115f) * s, handColor);
    if (_look._gloves)
      Part(hand, "Cuff", "cylinder", {0, -0.005f, 0}, Vec3(0.115f, 0.05f, 0.125f) * s, Shade(_look._accent, 0.8f));
  }

  void Leg(B upper, B lower, B foot, float side) {
    const Color legColor = _look._skirt ? _look._skin : _look._trousers;
    const float w = _p.legWidth;
    Part(upper, "Thigh", "capsule", {0, -0.19f, 0}, {w, 0.48f, w}, legColor);
    Part(lower, "Shin", "capsule", {0, -0.19f, 0}, {w * 0.82f, 0.44f, w * 0.82f}, legColor);
    // Stripes belong to trousers; under a skirt the legs are bare.
    if (_look._stripes && !_look._skirt) {
      // Centred on the thigh's outer surface at half its width, so half the stripe's thickness
      // shows. The shin's 0.41 is half of its 0.82 in the same way.
      Part(upper, "Stripe", "box", {side * w * 0.5f, -0.19f, 0}, {0.016f, 0.4f, 0.04f}, _look._accent)->_castsOutline =
          false;
      Part(lower, "Stripe", "box", {side * w * 0.41f, -0.19f, 0}, {0.016f, 0.38f, 0.04f}, _look._accent)
          ->_castsOutline = false;
    }
    const float f = _p.foot;
    // The foot scale changes width and length but not thickness. The underside stays at 0.045 +
    // 0.055 = 0.1 below the ankle, which puts the soles level with the body's origin at any
    // height.
    Part(foot, "Shoe", "roundedBox", {0, -0.045f, 0.055f * f}, {0.14f * f, 0.11f, 0.29f * f}, _look._shoes);
    Part(foot, "Sole", "box", {0, -0.0875f, 0.055f * f}, {0.145f * f, 0.025f, 0.295f * f}, Shade(_look._shoes, 0.55f));
  }

  // Both references must outlive the builder, which copies neither.
  Object& _body;
  const FighterLook& _look;
  float _h;   // height scale
  float _hs;  // head size
  // Must stay declared before _p: members are initialised in declaration order, and _p is built
  // from it.
  bool _female;
  Proportions _p;
  std::array<Object*, HumanoidBones::kCount> _bones{};
};

}  // namespace

// Calling it again returns the hips already there and ignores the look, so a changed look does not
// alter an existing rig.
Object* HumanoidBody::Build(Object& body, const FighterLook& look) {
  if (Object* hips = body.FindChild(HumanoidBones::Name(HumanoidBone::Hips))) return hips;
  return RigBuilder(body, look).Run();
}

// Reads _look as it is at creation; a later change to it has no effect through this call.
void HumanoidBody::OnCreate() { Build(GetObject(), _look); }

Object* HumanoidBody::Bone(HumanoidBone bone) const { return HumanoidBones::Find(GetObject(), bone); }

}  // namespace engine
