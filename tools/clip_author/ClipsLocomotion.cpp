// Locomotion: the breathing guard idle, the walks forward and backward, the jump's take-off,
// rise, fall and landing, and the held guard with its hit.
#include "Clips.h"
#include "Poses.h"

#include <cmath>

namespace clipauthor {

namespace {

using B = AnimationBone;

void Idle(ClipBook& book) {
  ClipSpec clip("Idle", 1.2f, true, ClipKind::Locomotion);
  const Pose in = Stance();
  Pose out = Stance();  // breathing: the chest lifts, the knees settle, the fists bob
  out.Add(B::Chest, -3, 0, 0).Add(B::Spine, 2, 0, 0).Add(B::Head, 2, 0, 0);
  out.Add(B::LeftLowerArm, 6, 0, 0).Add(B::RightLowerArm, 5, 0, 0);
  out.Add(B::LeftUpperArm, 3, 0, 0).Add(B::RightUpperArm, 2, 0, 0);
  // The knees bend by 6 while the thighs come forward by 3, so each shin tilts back by 3 and the
  // feet stay about under the hips as the body settles.
  out.Add(B::LeftLowerLeg, 6, 0, 0).Add(B::RightLowerLeg, 6, 0, 0);
  out.Add(B::LeftUpperLeg, -3, 0, 0).Add(B::RightUpperLeg, -3, 0, 0);
  clip.Key(0, in).Key(0.6f, out);
  clip.Describe("guard stance, breathing");
  book.push_back(clip);
}

// One walk pose at phase `p` (0..1 a full cycle, 0 = left foot planted in front), `dir` 1
// forward, -1 backward.
Pose WalkPose(float p, float dir) {
  Pose pose = Stance();
  // The factor is two pi. The cosine drives what swings fore and aft, and the sine, a quarter
  // cycle apart, drives what peaks as the legs pass each other.
  const float a = std::sin(p * 6.2831853f), c = std::cos(p * 6.2831853f);
  // Legs swing opposite each other; the knee bends as a leg passes under the body.
  const float swing = 26;
  // A negative thigh angle points forward. Walking forward at phase 0, the left thigh is at -8 -
  // 26 = -34 and the right at -8 + 26 = 18, and half a cycle later they have changed places.
  pose.Set(B::LeftUpperLeg, -8 - swing * c * dir, -6, 2);
  pose.Set(B::RightUpperLeg, -8 + swing * c * dir, -6, -3);
  // Clamping at zero lets a leg lift in one half of the cycle and keeps it down in the other.
  // Walking forward, the left lifts from phase 0.5 to 1 as it swings to the front: at 0.75 the
  // sine is -1, so liftLeft is 1 and the knee reaches 18 + 42 = 60.
  const float liftLeft = std::max(0.0f, -a * dir), liftRight = std::max(0.0f, a * dir);
  pose.Set(B::LeftLowerLeg, 18 + 42 * liftLeft, 0, 0);
  pose.Set(B::RightLowerLeg, 18 + 42 * liftRight, 0, 0);
  pose.Set(B::LeftFoot, -10 * liftLeft + 8 * c * dir, 0, 0);
  pose.Set(B::RightFoot, -10 * liftRight - 8 * c * dir, 0, 0);
  // Guarded arm swing against the legs, the shoulders counter-turning, a bob twice a cycle.
  pose.Add(B::LeftUpperArm, 10 * c * dir, 0, 0).Add(B::RightUpperArm, -10 * c * dir, 0, 0);
  // With the head's turn below, these nearly cancel. At phase 0 of the forward walk, hips -5,
  // chest 7 and head -4 leave -2 degrees, so the face stays close to straight ahead.
  pose.Add(B::Chest, 0, 7 * c * dir, 0).Add(B::Hips, 0, -5 * c * dir, 0);
  pose.Add(B::Spine, 3 * dir, 0, 2 * a);
  pose.Add(B::Head, 0, -4 * c * dir, 0);
  // The absolute value gives two rises in each cycle, both at the moment the legs pass, and none
  // when they are furthest apart.
  pose.Lift(0.025f * std::abs(a));
  return pose;
}

void Walks(ClipBook& book) {
  for (float dir : {1.0f, -1.0f}) {
    const bool forward = dir > 0;
    ClipSpec clip(forward ? "Walk" : "WalkBack", forward ? 0.8f : 0.9f, true, ClipKind::Locomotion);
    // Key times and footsteps are derived from the length, so changing the length above rescales
    // the whole clip: keys lie 0.1 apart in Walk and 0.1125 in WalkBack.
    const float length = clip.Length();
    // The last phase is 7/8. Phase 1 would be the same pose as phase 0, which the loop reaches by
    // itself.
    for (int i = 0; i < 8; ++i) {
      const float p = float(i) / 8;
      clip.Key(p * length, WalkPose(p, dir), Vec3(0), false);
    }
    // Footsteps where each foot comes down.
    clip.Fire(0.0f, "PlaySFX", std::string("Footstep")).Fire(length * 0.5f, "PlaySFX", std::string("Footstep"));
    clip.Describe(forward ? "guarded walk forward (the code moves the body)" : "guarded walk backward");
    book.push_back(clip);
  }
}

// A tuck of 0 leaves the legs hanging, and 1 pulls the left thigh from -30 to -75 and its knee
// from 40 to 100. The arms are left as in Stance, so callers that want them elsewhere set them
// afterwards.
Pose AirPose(float tuck) {
  Pose pose = Stance();
  pose.Set(B::LeftUpperLeg, -30 - 45 * tuck, 0, 5).Set(B::LeftLowerLeg, 40 + 60 * tuck, 0, 0);
  pose.Set(B::RightUpperLeg, -5 - 35 * tuck, 0, -5).Set(B::RightLowerLeg, 50 + 50 * tuck, 0, 0);
  pose.Set(B::LeftFoot, 15, 0, 0).Set(B::RightFoot, 20, 0, 0);
  pose.Free(Vec3(0, 0.05f * tuck, 0));
  return pose;
}

void Jumps(ClipBook& book) {
  {
    ClipSpec clip("JumpTakeOff", 0.16f, false, ClipKind::Other);
    Pose dip = Crouch(0.6f);
    // The arms go behind the body here, so that the push can swing them some 120 degrees forward
    // and up.
    dip.Set(B::LeftUpperArm, 20, 0, 10).Set(B::RightUpperArm, 25, 0, -10);
    Pose push = Stance();
    push.Set(B::LeftUpperLeg, -5, 0, 2).Set(B::LeftLowerLeg, 5, 0, 0).Set(B::LeftFoot, 30, 0, 0);
    push.Set(B::RightUpperLeg, 5, 0, -3).Set(B::RightLowerLeg, 8, 0, 0).Set(B::RightFoot, 35, 0, 0);
    push.Set(B::LeftUpperArm, -100, 0, 15).Set(B::RightUpperArm, -90, 0, -15);
    push.Add(B::Spine, -6, 0, 0).Lift(0.04f);
    clip.Key(0, Stance()).Key(0.08f, dip).Key(0.16f, push);
    clip.Describe("crouch and spring (the jump hook gives the impulse)");
    book.push_back(clip);
  }
  {
    ClipSpec clip("JumpRise", 0.35f, false, ClipKind::Other);
    Pose start = AirPose(0.2f);
    // The arms repeat the end of JumpTakeOff so that they don't jump between the two clips. By the
    // last key they are back in the stance's guard.
    start.Set(B::LeftUpperArm, -100, 0, 15).Set(B::RightUpperArm, -90, 0, -15);
    clip.Key(0, start).Key(0.35f, AirPose(1));
    clip.Describe("rising: the knees tuck up");
    book.push_back(clip);
  }
  {
    ClipSpec clip("JumpFall", 0.6f, true, ClipKind::Locomotion);
    Pose a = AirPose(0.4f);
    a.Set(B::LeftUpperArm, -70, 0, 35).Set(B::RightUpperArm, -60, 0, -35);
    Pose b = AirPose(0.3f);
    b.Set(B::LeftUpperArm, -60, 0, 45).Set(B::RightUpperArm, -70, 0, -40);
    // The opposite offsets make the legs paddle: the left thigh goes from -48 to -35.5 while the
    // right goes from -19 to -23.5.
    b.Add(B::LeftUpperLeg, 8, 0, 0).Add(B::RightUpperLeg, -8, 0, 0);
    clip.Key(0, a).Key(0.3f, b);
    clip.Describe("falling: legs reach for the ground, arms out for balance");
    book.push_back(clip);
  }
  {
    ClipSpec clip("JumpLand", 0.3f, false, ClipKind::Other);
    // The clip opens in its deepest crouch, with no key for standing before it, because the feet
    // have already met the ground when it starts. The landing sound at 0 belongs to that same
    // moment.
    Pose absorb = Crouch(0.7f);
    absorb.Set(B::LeftUpperArm, -50, 0, 30).Set(B::RightUpperArm, -40, 0, -30);
    clip.Key(0, absorb).Key(0.1f, Crouch(0.55f)).Key(0.3f, Stance());
    clip.Fire(0.0f, "PlaySFX", std::string("FootLand"));
    clip.Describe("landing: the knees soak it up");
    book.push_back(clip);
  }
}

Pose GuardPose(float breath) {
  Pose pose = Crouch(0.25f);
  // GuardArms comes before the additions to the lower arms, so the breath is laid over the guard.
  // A breath of 1 eases the chest from 6 to 4 degrees and opens the elbows by 3.
  GuardArms(pose, 1);
  pose.Add(B::Chest, 6 - 2 * breath, 0, 0).Add(B::Head, 8, 0, 0);
  pose.Add(B::LeftLowerArm, 3 * breath, 0, 0).Add(B::RightLowerArm, 3 * breath, 0, 0);
  return pose;
}

void Guard(ClipBook& book) {
  {
    ClipSpec clip("GuardHold", 1.0f, true, ClipKind::Locomotion);
    clip.Key(0, GuardPose(0)).Key(0.5f, GuardPose(1));
    clip.Describe("high guard held, fists covering the face");
    book.push_back(clip);
  }
  {
    ClipSpec clip("GuardHit", 0.35f, false, ClipKind::Reaction);
    Pose jolt = GuardPose(0);
    jolt.Add(B::Spine, -10, 0, 0).Add(B::Chest, -8, 0, 0).Add(B::Head, -6, 0, 0);
    jolt.Add(B::LeftLowerArm, -10, 0, 0).Add(B::RightLowerArm, -10, 0, 0);
    // The hit starts and ends in GuardPose(0), the first pose of GuardHold, so the guard can
    // resume without a jump. Most of the push, 0.08 of 0.1, comes in the first 0.05 seconds.
    clip.Key(0, GuardPose(0)).Key(0.05f, jolt, Vec3(0, 0, -0.08f), false).Key(0.35f, GuardPose(0), Vec3(0, 0, -0.1f));
    clip.Describe("a blow taken on the guard");
    book.push_back(clip);
  }
}

}  // namespace

void AddLocomotionClips(ClipBook& book) {
  Idle(book);
  Walks(book);
  Jumps(book);
  Guard(book);
}

}  // namespace clipauthor
