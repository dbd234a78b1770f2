// Grab steps: the grabber's blows ("GrabHit" as the blow lands, "GrabReaction" when the step is
// over) and holds, the victim's matching clips, and both sides of the escape, for a standing
// and a lying victim.
#include "Clips.h"
#include "Poses.h"

namespace clipauthor {

namespace {

using B = AnimationBone;

Pose Collar() {  // both hands on the victim's collar
  Pose pose = Stance();
  pose.Set(B::LeftUpperArm, -75, 0, -12).Set(B::LeftLowerArm, -45, 0, 0);
  pose.Set(B::RightUpperArm, -70, 0, 12).Set(B::RightLowerArm, -50, 0, 0);
  pose.Add(B::Spine, 6, 0, 0);
  return pose;
}

// The arms are set after Fold, so these angles are the final ones whatever the fold does to the
// arms.
Pose Held() {  // hunched in the grip, hands on the grabber's wrists
  Pose pose = Crouch(0.3f);
  Fold(pose, 0.5f);
  pose.Set(B::LeftUpperArm, -55, 0, -10).Set(B::LeftLowerArm, -60, 0, 0);
  pose.Set(B::RightUpperArm, -55, 0, 10).Set(B::RightLowerArm, -60, 0, 0);
  return pose;
}

// The right leg is set anew to put its knee down, while the left keeps the crouch. The left hand
// holds the collar, which leaves the right arm free for GroundGrabPunch.
Pose KneelOver() {  // kneeling beside a lying victim, a hand on its collar
  Pose pose = Crouch(1.0f);
  pose.Set(B::RightUpperLeg, 30, -10, -3).Set(B::RightLowerLeg, 120, 0, 0).Set(B::RightFoot, -20, 0, 0);
  pose.Add(B::Spine, 30, 0, 0).Add(B::Head, -20, 0, 0);
  pose.Set(B::LeftUpperArm, -40, 0, -5).Set(B::LeftLowerArm, -20, 0, 0);
  return pose;
}

Pose LyingGuard() {
  Pose pose = Lying();
  pose.Set(B::LeftUpperArm, -70, 0, -10).Set(B::LeftLowerArm, -90, 0, 0);
  pose.Set(B::RightUpperArm, -70, 0, 10).Set(B::RightLowerArm, -90, 0, 0);
  return pose;
}

// The breath is added on top of the given pose, so one helper serves standing, kneeling and lying
// holds alike: an elbow at -60 goes to -65, one at -90 to -95. There is no key at the end, since
// the loop leads back to the first.
ClipSpec Loop(const std::string& name, const Pose& pose, const std::string& description) {
  ClipSpec clip(name, 1.0f, true, ClipKind::Locomotion);
  Pose breath = pose;
  breath.Add(B::Chest, -3, 0, 0).Add(B::LeftLowerArm, -5, 0, 0).Add(B::RightLowerArm, -5, 0, 0);
  clip.Key(0, pose).Key(0.5f, breath);
  clip.Describe(description);
  return clip;
}

// A grabber's step: from the hold, wind up, land the blow, back to the hold. The step is over
// ("GrabReaction") at `over` seconds, by default just before the clip's end.
ClipSpec Step(const std::string& name, float length, const Pose& hold, const Pose& windUp, const Pose& blow,
              float hit, const std::string& description, float over = -1) {
  ClipSpec clip(name, length, false, ClipKind::Other);
  // The key times rise only if hit is above 0.1 and hit + 0.06 is below length. GrabKnee, with hit
  // 0.25 and length 0.55, gets keys at 0, 0.15, 0.25, 0.31 and 0.55. The blow is kept for 0.06
  // seconds so that the contact can be seen.
  clip.Key(0, hold).Key(hit - 0.1f, windUp).Key(hit, blow, Vec3(0), false).Key(hit + 0.06f, blow).Key(length, hold);
  clip.Fire(hit - 0.1f, "PlaySFX", std::string("Swing")).Fire(hit, "GrabHit");
  // A negative over selects the default, so GrabKnee reports at 0.50. An over of 0 would count as
  // a real time.
  clip.Fire(over < 0 ? length - 0.05f : over, "GrabReaction");
  clip.Describe(description);
  return clip;
}

// A victim's answer: the blow lands at `hit`.
ClipSpec Taken(const std::string& name, float length, const Pose& hold, const Pose& hurt, float hit, Vec3 travel,
               const Pose& end, const std::string& description) {
  ClipSpec clip(name, length, false, ClipKind::Reaction);
  // The victim stays in the hold until hit and needs 0.05 seconds more to reach the hurt pose, by
  // which time half of the travel is done. Length and hit must equal those of the grabber's Step,
  // or the victim reacts before or after the blow.
  clip.Key(0, hold).Key(hit, hold).Key(hit + 0.05f, hurt, travel * 0.5f, false).Key(length, end, travel);
  clip.Describe(description);
  return clip;
}

}  // namespace

void AddGrabClips(ClipBook& book) {
  {
    Pose w = Collar();
    // The right leg is first drawn back, since a positive thigh angle points behind the body, to
    // give the knee its run-up.
    w.Set(B::RightUpperLeg, 25, 0, 0).Set(B::RightLowerLeg, 60, 0, 0);
    Pose k = Collar();
    // Both elbows bend 30 degrees more than in Collar, which pulls the head down while the thigh
    // comes up to meet it.
    k.Set(B::LeftLowerArm, -75, 0, 0).Set(B::RightLowerArm, -80, 0, 0);
    k.Set(B::RightUpperLeg, -100, 0, 0).Set(B::RightLowerLeg, 115, 0, 0).Set(B::RightFoot, 30, 0, 0);
    k.Lift(0.03f);
    book.push_back(Step("GrabKnee", 0.55f, Collar(), w, k, 0.25f, "pulls the held head down onto a knee"));
  }
  {
    Pose w = Collar();
    // The twists add up along the body: 35 + 15 + 15 = 65 degrees here, against -50 - 20 - 20 =
    // -90 in the throw, so the shoulders sweep through about 155 degrees between the two keys.
    w.Add(B::Chest, 0, 35, 0).Add(B::Spine, 0, 15, 0).Add(B::Hips, 0, 15, 0);
    Pose t = Stance();
    t.Set(B::LeftUpperArm, -90, 0, 40).Set(B::LeftLowerArm, -10, 0, 0);
    t.Set(B::RightUpperArm, -90, 0, -20).Set(B::RightLowerArm, -10, 0, 0);
    t.Add(B::Chest, 0, -50, 0).Add(B::Spine, 10, -20, 0).Add(B::Hips, 0, -20, 0);
    // The last step lets go right after the blow, so the victim's own clip carries it away.
    book.push_back(Step("GrabThrow", 0.75f, Collar(), w, t, 0.35f, "swings the held fighter round and throws it", 0.42f));
  }
  {
    // This is the grabber's side of GrabbedEscape. Both last 0.5 seconds and each fighter backs
    // off by 0.2, so two fighters facing each other end 0.4 further apart.
    ClipSpec clip("GrabRelease", 0.5f, false, ClipKind::Reaction);
    Pose shoved = Stance();
    Recoil(shoved, 0.7f, 0);
    clip.Key(0, Collar()).Key(0.08f, shoved, Vec3(0, 0, -0.12f), false).Key(0.5f, Stance(), Vec3(0, 0, -0.2f));
    clip.Describe("loses the grip, shoved back");
    book.push_back(clip);
  }
  book.push_back(Loop("GrabbedHold", Held(), "held by the collar, hunched"));
  {
    Pose hurt = Held();
    Fold(hurt, 0.9f);
    hurt.Add(B::Head, 15, 0, 0);
    book.push_back(Taken("GrabbedKnee", 0.55f, Held(), hurt, 0.25f, Vec3(0), Held(), "the knee lands in the face"));
  }
  {
    Pose spun = Stance();
    Recoil(spun, 1.3f, 50);
    spun.Add(B::Hips, 0, 30, 0);
    // The thrown victim ends in a stagger and not in Held, because the grip is gone by then. The
    // other two Taken clips return to their hold, ready for another step.
    Pose stagger = Stance();
    Recoil(stagger, 0.6f, 20);
    // Half of the 1.4 is covered by 0.40, just before the grabber's step ends at 0.42, and the
    // other half follows by 0.75.
    book.push_back(Taken("GrabbedThrown", 0.75f, Held(), spun, 0.35f, Vec3(0, 0, -1.4f), stagger,
                         "swung round and flung away (let go at 0.42 s, the rest of its travel carries it off)"));
  }
  {
    ClipSpec clip("GrabbedEscape", 0.5f, false, ClipKind::Reaction);
    Pose shove = Stance();
    shove.Set(B::LeftUpperArm, -85, 0, -10).Set(B::LeftLowerArm, -5, 0, 0);
    shove.Set(B::RightUpperArm, -85, 0, 10).Set(B::RightLowerArm, -5, 0, 0);
    clip.Key(0, Held()).Key(0.1f, shove, Vec3(0, 0, -0.05f), false).Key(0.5f, Stance(), Vec3(0, 0, -0.2f));
    clip.Describe("shoves the grabber off and steps back");
    book.push_back(clip);
  }
  book.push_back(Loop("GroundGrabHold", KneelOver(), "kneels over a lying fighter, holding its collar"));
  {
    Pose w = KneelOver();
    // Only the right arm and the spine differ between wind-up and blow, so the left hand does not
    // leave the collar.
    w.Set(B::RightUpperArm, -150, 0, 10).Set(B::RightLowerArm, -50, 0, 0);
    Pose p = KneelOver();
    p.Set(B::RightUpperArm, -35, 0, 5).Set(B::RightLowerArm, -5, 0, 0).Add(B::Spine, 8, 0, 0);
    book.push_back(Step("GroundGrabPunch", 0.55f, KneelOver(), w, p, 0.25f, "pounds the held, lying fighter"));
  }
  {
    ClipSpec clip("GroundGrabRelease", 0.6f, false, ClipKind::Reaction);
    // The grabber is pushed back 0.1 while still kneeling, timed to the victim's kick at 0.12, and
    // stands up only afterwards.
    clip.Key(0, KneelOver()).Key(0.12f, KneelOver(), Vec3(0, 0, -0.1f)).Key(0.6f, Stance(), Vec3(0, 0, -0.25f));
    clip.Describe("kicked off, gets back up");
    book.push_back(clip);
  }
  book.push_back(Loop("GroundGrabbedHold", LyingGuard(), "held down on the back, arms up"));
  {
    // The jolt is built from Lying, not LyingGuard, so the blow knocks the raised arms out of
    // their guard before the clip returns to it.
    Pose jolt = Lying();
    jolt.Add(B::Spine, 14, 0, 0).Add(B::Head, 15, -20, 0).Add(B::LeftUpperLeg, -35, 0, 0);
    // The hips are raised relative to the height Lying gives them. Assigning a value here would
    // lose that height.
    jolt._hips.y += 0.05f;
    book.push_back(Taken("GroundGrabbedHit", 0.55f, LyingGuard(), jolt, 0.25f, Vec3(0), LyingGuard(),
                         "punched while held down"));
  }
  {
    ClipSpec clip("GroundGrabbedEscape", 0.5f, false, ClipKind::Reaction);
    Pose kick = Lying();
    kick.Set(B::LeftUpperLeg, -60, 0, 6).Set(B::LeftLowerLeg, 5, 0, 0);
    // The end pose is Lying without the guard arms, which is also where GetUp and KnockDownLie
    // begin.
    clip.Key(0, LyingGuard()).Key(0.12f, kick, Vec3(0), false).Key(0.5f, Lying());
    clip.Describe("kicks the grabber away, still lying");
    book.push_back(clip);
  }
}

}  // namespace clipauthor
