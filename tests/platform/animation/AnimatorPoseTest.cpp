// What reaches the rig: rest-relative rotations, per-instance slot overrides, layer weights on
// masked bones, mirroring, 1D blends, and root motion on the body.
#include "AnimatorFixture.h"

#include "platform/animation/AnimatorOverrideController.h"

#include <algorithm>
#include <cstring>

using namespace animtest;

namespace {

// Checks rotations, hip offsets and body movement against values worked out by hand. Tests either
// sample a clip directly or register clips, spawn fighters on an inline controller, change slots,
// weights or parameters, step frames and read the bones. Changes made through the animator reach
// the rig at the next frame, so each reading follows a step. Bone results are the rest rotation
// from the fixture multiplied by the clip's rotation, in that order.
const char* kSlotController = R"({
  "layers": [{"states": [{"name": "Idle", "slot": "Idle", "clip": "clips/Rest"}, {"name": "Attack", "slot": "Attack"}]}]
})";

Quat Local(const Fighter& f, AnimationBone bone) { return f.Bone(bone)->LocalRotation(); }

}  // namespace

TEST_F(AnimatorFixture, RotationsAreRelativeToTheRestPose) {
  auto clip = Clip("Raise", 1, true);
  Pose(*clip, AnimationBone::LeftUpperArm, Euler(90, 0, 0));
  Fighter& f = Spawn(Controller(R"({"layers": [{"states": [{"name": "Raise", "clip": "clips/Raise"}]}]})"));
  Frame();
  EXPECT_LT(AngleBetween(Local(f, AnimationBone::LeftUpperArm), Euler(0, 0, 10) * Euler(90, 0, 0)), 0.01f);
  EXPECT_LT(AngleBetween(Local(f, AnimationBone::RightUpperArm), Euler(0, 0, -10)), 0.01f) << "no track: at rest";
}

TEST_F(AnimatorFixture, KeysInterpolateWithTheirEasing) {
  auto clip = Clip("Swing", 1, false);
  // The easing belongs to the key a segment starts from. A quarter of the way in, the linear hips
  // reach 22.5 degrees, while the smooth spine reaches 90 * 0.15625 = 14.0625.
  clip->SetRotationKeys(AnimationBone::Spine, {{0, Euler(0, 0, 0), KeyEase::Smooth}, {1, Euler(90, 0, 0), KeyEase::Linear}});
  clip->SetRotationKeys(AnimationBone::Hips, {{0, Euler(0, 0, 0), KeyEase::Linear}, {1, Euler(90, 0, 0), KeyEase::Linear}});
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(static_cast<int>(AnimationBone::Hips), 0.25f), Quat(1, 0, 0, 0)), 22.5f, 0.01f);
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(static_cast<int>(AnimationBone::Spine), 0.25f), Quat(1, 0, 0, 0)), 14.0625f, 0.01f);
  // A time beyond the last key holds that key; sampling does not wrap.
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(static_cast<int>(AnimationBone::Spine), 5), Euler(90, 0, 0)), 0, 0.01f);
}

// Sampling works out the keys' share of the blend when the keys are set; what it gives must
// be glm::slerp's rotation to the bit (replays compare every bone's pose exactly): segments
// the short way and the long way round, keys nearly equal (a straight mix), equal, opposite.
TEST_F(AnimatorFixture, SampledRotationsAreExactlyTheSphericalBlendOfTheKeys) {
  // Euler(0, 179, 0) and Euler(0, -179, 0) are 2 degrees apart, yet their dot product is close to
  // -1, so the blend has to flip one key to avoid going 358 degrees round. The negated entries
  // force the same flip.
  const Quat pairs[][2] = {
      {Euler(0, 0, 0), Euler(90, 0, 0)},        {Euler(10, 20, 30), Euler(-170, 40, 100)},
      {Euler(5, 5, 5), Euler(5.001f, 5, 5)},    {Euler(30, 0, 0), Euler(30, 0, 0)},
      {Euler(0, 0, 0), -Euler(0, 0, 0)},        {Euler(0, 179, 0), Euler(0, -179, 0)},
      {Quat(1, 0, 0, 0), Quat(0, 1, 0, 0)},     {Euler(45, -60, 15), -Euler(50, -55, 10)},
  };
  auto clip = Clip("Blend", 1, false);
  for (const auto& pair : pairs)
    for (KeyEase ease : {KeyEase::Linear, KeyEase::Smooth}) {
      // Setting keys replaces the bone's earlier track, so one clip serves all the pairs.
      clip->SetRotationKeys(AnimationBone::Spine, {{0.2f, pair[0], ease}, {0.9f, pair[1], KeyEase::Linear}});
      // All these times lie strictly between the two keys, so the blend is exercised and not the
      // holding of an end key.
      for (float t : {0.2001f, 0.21f, 0.37f, 0.5f, 0.55f, 0.8999f}) {
        // The span is subtracted in float from the key times instead of being written as 0.7f,
        // because the two may differ in the last bit and the comparison below allows no
        // difference.
        const float span = 0.9f - 0.2f, f = std::clamp((t - 0.2f) / span, 0.0f, 1.0f);
        const Quat expected = glm::slerp(pair[0], pair[1], ease == KeyEase::Smooth ? f * f * (3 - 2 * f) : f);
        const Quat sampled = clip->SampleRotation(static_cast<int>(AnimationBone::Spine), t);
        // Compares bytes because == would accept 0 and -0 as equal.
        ASSERT_EQ(std::memcmp(&sampled, &expected, sizeof(Quat)), 0)
            << "t " << t << ": " << sampled.w << " " << sampled.x << " " << sampled.y << " " << sampled.z << " against "
            << expected.w << " " << expected.x << " " << expected.y << " " << expected.z;
      }
    }
}

TEST_F(AnimatorFixture, OverridesArePerAnimatorOnASharedController) {
  auto jab = Clip("Jab", 1, true);
  Pose(*jab, AnimationBone::RightUpperArm, Euler(-90, 0, 0));
  auto kick = Clip("Kick", 1, true);
  Pose(*kick, AnimationBone::Spine, Euler(0, 45, 0));
  // The Idle slot falls back to this clip, so it must exist before the controller is parsed. The
  // Attack slot has no clip of its own and depends on the overrides below.
  Clip("Rest", 1, true);
  auto shared = Controller(kSlotController);
  Fighter& a = Spawn(shared);
  Fighter& b = Spawn(shared);
  // An override can be given as a clip or as a resource path. A slot the controller does not have
  // is refused with false.
  EXPECT_TRUE(a.animator->SetOverride("Attack", jab));
  EXPECT_TRUE(b.animator->SetOverride("Attack", std::string("clips/Kick")));
  EXPECT_FALSE(a.animator->SetOverride("Dance", jab));
  a.animator->Play("Attack");
  b.animator->Play("Attack");
  Frame();
  EXPECT_LT(AngleBetween(Local(a, AnimationBone::RightUpperArm), Euler(0, 0, -10) * Euler(-90, 0, 0)), 0.01f);
  // The jab has no spine track, so the spine stays at rest. Any turn here would be the other
  // fighter's kick leaking through the shared controller.
  EXPECT_LT(AngleBetween(Local(a, AnimationBone::Spine), Quat(1, 0, 0, 0)), 0.01f);
  EXPECT_LT(AngleBetween(Local(b, AnimationBone::Spine), Euler(0, 45, 0)), 0.01f);
  EXPECT_LT(AngleBetween(Local(b, AnimationBone::RightUpperArm), Euler(0, 0, -10)), 0.01f);
}

TEST_F(AnimatorFixture, OverrideOfThePlayingSlotShowsAtOnceAndReWrapKeepsTheClips) {
  Clip("Rest", 1, true);
  auto carry = Clip("Carry", 1, true);
  Pose(*carry, AnimationBone::Spine, Euler(30, 0, 0));
  Fighter& f = Spawn(Controller(kSlotController));
  Frame();
  EXPECT_LT(AngleBetween(Local(f, AnimationBone::Spine), Quat(1, 0, 0, 0)), 0.01f) << "the slot's own clip without an override";
  f.animator->SetOverride("Idle", carry);
  Frame();
  EXPECT_LT(AngleBetween(Local(f, AnimationBone::Spine), Euler(30, 0, 0)), 0.01f);

  auto old = f.animator->Overrides();
  // ReWrap moves the animator to a new override set that carries over the clips of the old one.
  auto fresh = f.animator->ReWrap();
  EXPECT_NE(old, fresh);
  EXPECT_EQ(fresh->Get("Idle"), std::shared_ptr<const AnimationClip>(carry));
  // Were the old set still in use, Idle would fall back to the Rest clip and the spine would drop
  // from 30 degrees to 0.
  old->Set("Idle", nullptr);  // the animator no longer uses the old set
  Frame();
  EXPECT_LT(AngleBetween(Local(f, AnimationBone::Spine), Euler(30, 0, 0)), 0.01f);
}

TEST_F(AnimatorFixture, UpperLayerBlendsItsMaskedBonesByWeight) {
  auto base = Clip("Base", 1, true);
  Pose(*base, AnimationBone::Spine, Euler(0, 0, 20));
  auto lift = Clip("Lift", 1, true);
  Pose(*lift, AnimationBone::LeftUpperArm, Euler(-90, 0, 0));
  Pose(*lift, AnimationBone::Spine, Euler(0, 90, 0));  // not in the mask: never shows
  Fighter& f = Spawn(Controller(R"({"layers": [
    {"states": [{"name": "Base", "clip": "clips/Base"}]},
    {"name": "Lift", "mask": ["LeftUpperArm", "RightUpperArm"], "states": [{"name": "Carry", "clip": "clips/Lift"}]}
  ]})"));
  // An upper layer starts at weight 0, so it shows nothing until a weight is set.
  EXPECT_EQ(f.animator->GetLayerWeight(1), 0);
  for (float weight : {0.0f, 0.5f, 1.0f}) {
    f.animator->SetLayerWeight(1, weight);
    Frame();
    const Quat arm = Local(f, AnimationBone::LeftUpperArm);
    // The lift turns the arm 90 degrees away from rest, so the distance from rest grows with the
    // weight: 0, 45, then 90 degrees.
    EXPECT_NEAR(AngleBetween(arm, Euler(0, 0, 10)), 90 * weight, 0.05f) << "weight " << weight;
    EXPECT_LT(AngleBetween(Local(f, AnimationBone::Spine), Euler(0, 0, 20)), 0.01f) << "weight " << weight;
  }
}

TEST_F(AnimatorFixture, MirroringSwapsSidesAndReflectsAcrossTheBody) {
  auto clip = Clip("Hook", 1, false);
  // No component is zero, so a missing or extra sign change in the reflection alters the result.
  const Quat q = glm::normalize(Quat(0.8f, 0.1f, 0.3f, 0.5f));
  Pose(*clip, AnimationBone::LeftUpperArm, q);
  Pose(*clip, AnimationBone::Spine, q);
  clip->SetHipsKeys({{0, Vec3(0.1f, -0.2f, 0.3f), KeyEase::Linear}});
  clip->SetRootKeys({{0, Vec3(0), KeyEase::Linear}, {1, Vec3(0.5f, 0.2f, 1), KeyEase::Linear}});
  const char* json = R"({"parameters": [{"name": "HookMirror", "type": "bool"}],
    "layers": [{"states": [{"name": "Hook", "clip": "clips/Hook", "mirrorParameter": "HookMirror"}]}]})";
  Fighter& plain = Spawn(Controller(json));
  Fighter& mirrored = Spawn(Controller(json));
  mirrored.animator->SetBool("HookMirror", true);
  // Half of the 1 s clip, which carries the plain body about 0.25 along x.
  Frames(30);

  // Mirroring across the body's x = 0 plane keeps the turn about x and reverses the turns about y
  // and z.
  const Quat reflected(q.w, q.x, -q.y, -q.z);
  EXPECT_LT(AngleBetween(Local(plain, AnimationBone::LeftUpperArm), Euler(0, 0, 10) * q), 0.01f);
  // The left arm's track lands on the right arm and is applied to that arm's own rest rotation.
  // The left arm receives the right arm's track, and since there is none it stays at rest.
  EXPECT_LT(AngleBetween(Local(mirrored, AnimationBone::RightUpperArm), Euler(0, 0, -10) * reflected), 0.01f);
  EXPECT_LT(AngleBetween(Local(mirrored, AnimationBone::LeftUpperArm), Euler(0, 0, 10)), 0.01f);
  EXPECT_LT(AngleBetween(Local(mirrored, AnimationBone::Spine), reflected), 0.01f);
  const Vec3 hips = mirrored.Bone(AnimationBone::Hips)->LocalPosition();
  // The hips keys are offsets from the rest position (0, 1, 0): mirrored, (0.1, -0.2, 0.3) becomes
  // (-0.1, -0.2, 0.3), which gives (-0.1, 0.8, 0.3).
  EXPECT_NEAR(glm::distance(hips, Vec3(-0.1f, 0.8f, 0.3f)), 0, 1e-5f);
  const Vec3 moved = mirrored.body->LocalPosition(), plainMoved = plain.body->LocalPosition();
  EXPECT_NEAR(moved.x, -plainMoved.x, 1e-5f);
  EXPECT_NEAR(moved.z, plainMoved.z, 1e-5f);
  // Without this, two bodies that never moved would pass the comparisons above.
  EXPECT_GT(plainMoved.x, 0.2f);
}

TEST_F(AnimatorFixture, RootMotionAccumulatesAcrossPassesInTheBodysFacing) {
  auto clip = Clip("Stride", 1, true);
  clip->SetRootKeys({{0, Vec3(0), KeyEase::Linear}, {0.5f, Vec3(0, 0.5f, 1), KeyEase::Linear}, {1, Vec3(0, 0, 2), KeyEase::Linear}});
  const char* json = R"({"layers": [{"states": [{"name": "Stride", "clip": "clips/Stride"}]}]})";
  Fighter& forward = Spawn(Controller(json));
  Fighter& turned = Spawn(Controller(json));  // facing -z, the way a fighter turns its body
  turned.body->SetLocalRotation(Euler(0, 180, 0));
  Frames(90);  // 1.5 passes: two strides and the rise of the third

  // A whole pass adds 2 along z and no net height; the half pass after it adds (0, 0.5, 1).
  // Together that is (0, 0.5, 3), so the wrap must not throw the first pass away.
  EXPECT_NEAR(glm::distance(forward.body->LocalPosition(), Vec3(0, 0.5f, 3)), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(turned.body->LocalPosition(), Vec3(0, 0.5f, -3)), 0, 1e-3f);

  // The game's transfer: each frame move the root by the body's offset and zero the body.
  Fighter& game = Spawn(Controller(json));
  for (int i = 0; i < 90; ++i) {
    Frame();
    // As the body is zeroed after each frame, its position here is just that frame's movement, and
    // the root adds up the same total as the untouched body did.
    game.root->Translate(game.body->LocalPosition());
    game.body->SetLocalPosition(Vec3(0));
  }
  EXPECT_NEAR(glm::distance(game.root->Position(), Vec3(0, 0.5f, 3)), 0, 1e-3f);
  // The clip moves 2 units a second along z, hence 2 / 60 in one frame.
  EXPECT_NEAR(game.animator->RootMotionDelta().z, 2.0f / 60, 1e-4f);

  // With this off the body stays where it is, but the movement is still reported for the game to
  // use.
  game.animator->SetApplyRootMotionToBody(false);
  Frame();
  EXPECT_EQ(game.body->LocalPosition(), Vec3(0));
  EXPECT_GT(game.animator->RootMotionDelta().z, 0);
}

TEST_F(AnimatorFixture, SpeedBlendMixesIdleWalkAndWalkingBackwards) {
  Clip("Stand", 1, true);
  auto walk = Clip("Walk", 1, true);
  walk->SetRootKeys({{0, Vec3(0), KeyEase::Linear}, {1, Vec3(0, 0, 1), KeyEase::Linear}});
  Pose(*walk, AnimationBone::Spine, Euler(40, 0, 0));
  Fighter& f = Spawn(Controller(R"({
    "parameters": [{"name": "Speed", "type": "float"}],
    "layers": [{"states": [{"name": "Locomotion", "blend": {"parameter": "Speed", "motions": [
      {"threshold": 0, "clip": "clips/Stand"}, {"threshold": 1, "clip": "clips/Walk"},
      {"threshold": -1, "clip": "clips/Walk", "speed": -1}]}}]}]
  })"));
  struct Case {
    float speed;
    float spineAngle;
    float zPerSecond;
  };
  // Speed 0.5 lies halfway between Stand and Walk, which halves both the 40 degree lean and the
  // stride. At -1 the walk clip runs backwards: the lean is the same and the movement is reversed.
  for (const Case& c : {Case{0, 0, 0}, Case{0.5f, 20, 0.5f}, Case{1, 40, 1}, Case{-1, 40, -1}}) {
    f.animator->SetFloat("Speed", c.speed);
    // Back to the origin, so that z measures this case alone. The 30 frames are half a second,
    // hence the factor 0.5 below.
    f.body->SetLocalPosition(Vec3(0));
    Frames(30);
    EXPECT_NEAR(AngleBetween(Local(f, AnimationBone::Spine), Quat(1, 0, 0, 0)), c.spineAngle, 0.1f) << "Speed " << c.speed;
    EXPECT_NEAR(f.body->LocalPosition().z, c.zPerSecond * 0.5f, 1e-3f) << "Speed " << c.speed;
  }
}
