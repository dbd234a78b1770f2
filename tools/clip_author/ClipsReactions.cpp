// Reactions: face, body and leg hits (weak and heavy, left and right), the hit while lying,
// the two dodges, the three deaths, and the knock-down's flight, lying and getting up.
//
// "Left" clips answer a blow whose direction is Left (a left-hand or left-leg strike): the
// head and body are turned toward the fighter's own left. The right clips are their mirror
// images.
#include "Clips.h"
#include "Poses.h"

namespace clipauthor {

namespace {

using B = AnimationBone;

// A hit: snap into `hit` almost at once, stagger through `stagger`, settle back to the stance.
ClipSpec Hit(const std::string& name, float length, const Pose& hit, const Pose& stagger, float travel,
             const std::string& description) {
  ClipSpec clip(name, length, false, ClipKind::Reaction);
  const Pose stance = Stance();
  clip.Key(0, stance)
      .Key(0.05f, hit, Vec3(0, 0, -travel * 0.4f), false)
      .Key(length * 0.35f, stagger, Vec3(0, 0, -travel * 0.9f))
      .Key(length, stance, Vec3(0, 0, -travel));
  clip.Describe(description);
  return clip;
}

void AddPair(ClipBook& book, ClipSpec left, const std::string& rightName) {
  ClipSpec right = left.Mirrored(rightName);
  book.push_back(std::move(left));
  book.push_back(std::move(right));
}

void Hits(ClipBook& book) {
  {  // Face, weak: the head snaps back and round, the guard opens.
    Pose hit = Stance();
    Recoil(hit, 0.8f, 35);
    Pose stagger = Stance();
    Recoil(stagger, 0.35f, 15);
    AddPair(book, Hit("HitFaceWeakLeft", 0.45f, hit, stagger, 0.06f, "jab to the face: head snaps back"),
            "HitFaceWeakRight");
  }
  {  // Face, heavy: thrown back off the feet's balance, a stagger step back.
    Pose hit = Stance();
    Recoil(hit, 1.4f, 50);
    hit.Add(B::Hips, -6, 10, 0);
    BendKnee(hit, Side::Right, 45);
    Pose stagger = Stance();
    Recoil(stagger, 0.9f, 25);
    stagger.Set(B::LeftUpperLeg, 10, -10, 2).Set(B::RightUpperLeg, 20, -10, -3);
    stagger.Set(B::LeftLowerLeg, 40, 0, 0).Set(B::LeftFoot, -25, 0, 0);
    AddPair(book, Hit("HitFaceHeavyLeft", 0.75f, hit, stagger, 0.3f, "heavy blow to the face: reels back"),
            "HitFaceHeavyRight");
  }
  {  // Body, weak: folds over the stomach.
    Pose hit = Stance();
    Fold(hit, 0.9f);
    hit.Add(B::Chest, 0, 12, 0);
    Pose stagger = Stance();
    Fold(stagger, 0.45f);
    AddPair(book, Hit("HitBodyWeakLeft", 0.45f, hit, stagger, 0.05f, "blow to the body: doubles over"),
            "HitBodyWeakRight");
  }
  {  // Body, heavy: folds hard and is driven back on bent knees.
    Pose hit = Crouch(0.5f);
    Fold(hit, 1.4f);
    hit.Add(B::Chest, 0, 18, 0);
    Pose stagger = Crouch(0.35f);
    Fold(stagger, 0.9f);
    AddPair(book, Hit("HitBodyHeavyLeft", 0.75f, hit, stagger, 0.28f, "heavy blow to the body: folds, driven back"),
            "HitBodyHeavyRight");
  }
  {  // Leg, weak: the struck (left) leg buckles.
    Pose hit = Stance();
    hit.Set(B::LeftUpperLeg, 5, -10, 4).Set(B::LeftLowerLeg, 50, 0, 0).Set(B::LeftFoot, -20, 0, 0);
    hit.Add(B::Hips, 0, 0, 8).Add(B::Spine, 8, 0, -6).Add(B::Head, 6, 10, 0);
    Pose stagger = Stance();
    stagger.Set(B::LeftLowerLeg, 38, 0, 0).Add(B::Hips, 0, 0, 3);
    AddPair(book, Hit("HitLegWeakLeft", 0.45f, hit, stagger, 0.03f, "kick to the leg: the knee buckles"),
            "HitLegWeakRight");
  }
  {  // Leg, heavy: swept half down onto one knee.
    Pose hit = Crouch(0.6f);
    hit.Set(B::LeftUpperLeg, 20, -10, 6).Set(B::LeftLowerLeg, 100, 0, 0).Set(B::LeftFoot, -30, 0, 0);
    hit.Add(B::Hips, 0, 0, 12).Add(B::Spine, 10, 0, -12).Add(B::Head, 4, 15, 0);
    hit.Set(B::LeftUpperArm, -20, 0, 45).Set(B::RightUpperArm, -30, 0, -40);
    Pose stagger = Crouch(0.4f);
    stagger.Set(B::LeftLowerLeg, 70, 0, 0).Add(B::Hips, 0, 0, 6);
    AddPair(book, Hit("HitLegHeavyLeft", 0.75f, hit, stagger, 0.12f, "heavy kick to the leg: almost swept"),
            "HitLegHeavyRight");
  }
  {  // Lying and hit: the body jolts on the ground and falls flat again.
    ClipSpec clip("HitGround", 0.45f, false, ClipKind::Reaction);
    Pose jolt = Lying();
    jolt.Add(B::Spine, 14, 0, 0).Add(B::Chest, 10, 0, 0).Add(B::Head, 15, -20, 0);
    jolt.Add(B::LeftUpperLeg, -35, 0, 0).Add(B::RightUpperLeg, -45, 0, 0).Add(B::RightLowerLeg, 50, 0, 0);
    jolt.Add(B::LeftUpperArm, -30, 0, -30).Add(B::RightUpperArm, -30, 0, 30);
    jolt._hips.y += 0.06f;
    clip.Key(0, Lying()).Key(0.06f, jolt, Vec3(0), false).Key(0.45f, Lying());
    clip.Describe("hit while lying: jolts and drops back");
    book.push_back(clip);
  }
}

void Dodges(ClipBook& book) {
  // A sway back and to the side under the blow, the weight on the rear leg, then back.
  ClipSpec clip("DodgeLeft", 0.5f, false, ClipKind::Reaction);
  Pose sway = Crouch(0.3f);
  sway.Set(B::Hips, 0, 20, 0);
  sway.Add(B::Spine, -18, 10, 18).Add(B::Chest, -10, 10, 8).Add(B::Head, 0, 10, 6);
  sway.Set(B::LeftUpperLeg, -30, -10, 6).Set(B::LeftLowerLeg, 10, 0, 0).Set(B::LeftFoot, 20, 0, 0);
  sway.Set(B::RightUpperLeg, 20, -10, -3).Set(B::RightLowerLeg, 60, 0, 0).Set(B::RightFoot, -30, 0, 0);
  GuardArms(sway, 1);
  clip.Key(0, Stance()).Key(0.1f, sway, Vec3(0, 0, -0.12f), false).Key(0.25f, sway, Vec3(0, 0, -0.18f));
  clip.Key(0.5f, Stance(), Vec3(0, 0, -0.2f));
  clip.Fire(0.38f, "AttackLock");
  clip.Describe("sways back and to the left under the blow");
  ClipSpec right = clip.Mirrored("DodgeRight");
  right.Describe("sways back and to the right under the blow");
  book.push_back(std::move(clip));
  book.push_back(std::move(right));
}

// Getting up: roll to a sitting position, plant a hand, come up to a crouch, back to the stance.
Pose SitUp() {
  Pose pose = Lying();
  pose.Set(B::Hips, -20, 0, 0).Set(B::Spine, 20, 0, 0).Set(B::Chest, 15, 0, 0).Set(B::Head, 0, 0, 0);
  pose.Set(B::LeftUpperLeg, -70, 0, 10).Set(B::LeftLowerLeg, 110, 0, 0).Set(B::LeftFoot, -30, 0, 0);
  pose.Set(B::RightUpperLeg, -80, 0, -6).Set(B::RightLowerLeg, 40, 0, 0).Set(B::RightFoot, -20, 0, 0);
  pose.Set(B::RightUpperArm, 35, 0, -25).Set(B::RightLowerArm, -10, 0, 0);
  pose.Set(B::LeftUpperArm, -40, 0, 10).Set(B::LeftLowerArm, -50, 0, 0);
  pose.Free(Vec3(0, -0.78f, 0.1f));
  return pose;
}

Pose Kneel() {
  Pose pose = Stance();
  pose.Set(B::Hips, 0, 10, 0).Add(B::Spine, 25, 0, 0).Add(B::Head, -20, 0, 0);
  pose.Set(B::LeftUpperLeg, -85, -10, 4).Set(B::LeftLowerLeg, 95, 0, 0).Set(B::LeftFoot, -10, 0, 0);
  pose.Set(B::RightUpperLeg, 10, -10, -3).Set(B::RightLowerLeg, 100, 0, 0).Set(B::RightFoot, 60, 0, 0);
  pose.Set(B::RightUpperArm, -20, 0, -10).Set(B::RightLowerArm, -20, 0, 0);
  pose.Set(B::LeftUpperArm, -40, 0, 10).Set(B::LeftLowerArm, -70, 0, 0);
  pose.Free(Vec3(0, -0.42f, 0.0f));
  return pose;
}

void KnockDown(ClipBook& book) {
  {  // Flight: snapped back off the feet, then thrown flat in the air (physics carries the body).
    ClipSpec clip("KnockDownFly", 0.5f, false, ClipKind::Reaction);
    Pose snap = Stance();
    Recoil(snap, 1.6f, 40);
    snap.Add(B::Hips, -20, 0, 0);
    clip.Key(0, snap).Key(0.12f, Pose::Mix(snap, Flung(), 0.5f)).Key(0.5f, Flung());
    clip.Describe("knocked off the feet and flung back (held until the ground)");
    book.push_back(clip);
  }
  {  // Lying: flat on the back, dazed breathing.
    ClipSpec clip("KnockDownLie", 1.6f, true, ClipKind::Locomotion);
    Pose breath = Lying();
    breath.Add(B::Chest, -4, 0, 0).Add(B::Head, 4, 8, 0).Add(B::LeftLowerArm, -8, 0, 0);
    clip.Key(0, Lying()).Key(0.8f, breath);
    clip.Describe("lying on the back, dazed");
    book.push_back(clip);
  }
  {  // Landing of the flight onto the back, for fighters whose flight ends above the road.
    ClipSpec clip("KnockDownLand", 0.35f, false, ClipKind::Reaction);
    Pose bounce = Lying();
    bounce.Add(B::LeftUpperLeg, -30, 0, 0).Add(B::RightUpperLeg, -40, 0, 0).Add(B::Spine, 12, 0, 0);
    bounce._hips.y += 0.08f;
    clip.Key(0, Flung()).Key(0.1f, bounce, Vec3(0), false).Key(0.35f, Lying());
    clip.Describe("the back hits the road, the legs bounce");
    book.push_back(clip);
  }
  {
    ClipSpec clip("GetUp", 1.1f, false, ClipKind::Reaction);
    clip.Key(0, Lying()).Key(0.35f, SitUp()).Key(0.7f, Kneel()).Key(0.9f, Crouch(0.4f)).Key(1.1f, Stance());
    clip.Describe("sits up, kneels, rises back into the guard");
    book.push_back(clip);
  }
}

void Deaths(ClipBook& book) {
  {  // Dies on the ground: a last jolt, then limp.
    ClipSpec clip("DieGround", 1.0f, false, ClipKind::Reaction);
    Pose jolt = Lying();
    jolt.Add(B::Spine, 10, 0, 0).Add(B::Head, 12, 0, 0).Add(B::LeftUpperLeg, -20, 0, 0);
    Pose limp = Lying();
    limp.Set(B::Head, 0, 60, 0).Set(B::LeftUpperArm, -5, 0, 80).Set(B::LeftLowerArm, -5, 0, 0);
    limp.Set(B::LeftUpperLeg, 80, 0, 10).Set(B::LeftLowerLeg, 15, 0, 0);
    limp._hips.y -= 0.03f;
    clip.Key(0, Lying()).Key(0.1f, jolt, Vec3(0), false).Key(0.6f, limp).Key(1.0f, limp);
    clip.Describe("finished on the ground: goes limp");
    book.push_back(clip);
  }
  {  // Dies while getting up: collapses from the knee.
    ClipSpec clip("DieStandingUp", 1.0f, false, ClipKind::Reaction);
    Pose slump = Kneel();
    slump.Add(B::Spine, 20, 0, 0).Add(B::Head, 30, 0, 0);
    slump.Set(B::LeftUpperArm, 0, 0, 10).Set(B::RightUpperArm, 0, 0, -10);
    Pose down = Lying();
    down.Set(B::Head, 0, -50, 0);
    clip.Key(0, Kneel()).Key(0.2f, slump).Key(0.55f, down, Vec3(0), false).Key(1.0f, down);
    clip.Fire(0.55f, "Drop");
    clip.Describe("collapses while getting up");
    book.push_back(clip);
  }
  {  // Dies standing: reels, the knees go, falls on the back.
    ClipSpec clip("DieStand", 1.4f, false, ClipKind::Reaction);
    Pose reel = Stance();
    Recoil(reel, 1.3f, 30);
    BendKnee(reel, Side::Right, 40);
    Pose buckle = Crouch(0.9f);
    Recoil(buckle, 0.8f, -20);
    buckle.Set(B::LeftUpperArm, 10, 0, 20).Set(B::RightUpperArm, 10, 0, -20);
    Pose falling = Pose::Mix(buckle, Lying(), 0.5f);
    falling.Free(Vec3(0, -0.5f, 0.1f));
    Pose down = Lying();
    down.Set(B::Head, 0, 55, 0);
    clip.Key(0, Stance()).Key(0.08f, reel, Vec3(0), false).Key(0.45f, buckle, Vec3(0, 0, -0.15f));
    clip.Key(0.65f, falling, Vec3(0, 0, -0.25f), false).Key(0.8f, down, Vec3(0, 0, -0.3f)).Key(1.4f, down, Vec3(0, 0, -0.3f));
    clip.Fire(0.8f, "Drop");
    clip.Describe("reels, knees buckle, falls on the back");
    book.push_back(clip);
  }
}

}  // namespace

void AddReactionClips(ClipBook& book) {
  Hits(book);
  Dodges(book);
  KnockDown(book);
  Deaths(book);
}

}  // namespace clipauthor
