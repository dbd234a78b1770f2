// Weapons: the strikes made with a weapon in the right hand (the left hand plays them
// mirrored), the two-handed swings, the gun's shot and the throws. The held weapon sits in the
// hand holder with its handle along the holder's +y, which points forward and 30° up when the
// arm hangs: the weapon's pitch is 30° minus the arm's whole pitch (shoulder + elbow + wrist),
// so the wrist keys below aim the weapon where each key wants it.
#include "Clips.h"
#include "Poses.h"

namespace clipauthor {

namespace {

using B = AnimationBone;

struct Timing {
  float windUp, impact, hold, lock, length;
};
constexpr Timing kSwing{0.18f, 0.3f, 0.36f, 0.5f, 0.7f};
constexpr Timing kSmash{0.3f, 0.45f, 0.52f, 0.68f, 0.9f};
constexpr Timing kStab{0.12f, 0.2f, 0.26f, 0.36f, 0.5f};

// A weapon strike: stance -> wind-up -> impact -> hold -> recovery, with the swing's whoosh,
// "Check4Hit" at the impact and "AttackLock" when the next action may start.
ClipSpec WeaponStrike(const std::string& name, const Timing& t, const Pose& windUp, const Pose& impact, float lunge,
                      const std::string& swingSound, const std::string& description) {
  ClipSpec clip(name, t.length, false, ClipKind::Strike);
  const Pose stance = Stance();
  clip.Key(0, stance)
      .Key(t.windUp, windUp)
      .Key(t.impact, impact, Vec3(0, 0, lunge), false)
      .Key(t.hold, impact, Vec3(0, 0, lunge))
      .Key(t.hold + (t.length - t.hold) * 0.45f, Pose::Mix(impact, stance, 0.55f), Vec3(0, 0, lunge))
      .Key(t.length, stance, Vec3(0, 0, lunge));
  clip.Fire(t.windUp, "PlaySFX", swingSound).Fire(t.impact, "Check4Hit").Fire(t.lock, "AttackLock");
  clip.Describe(description);
  return clip;
}

// The right arm's pitch split over shoulder, elbow and wrist so the weapon points at `aim`
// degrees (0 forward, 90 up, 180 back) with the upper arm at `shoulder`.
void AimRight(Pose& pose, float shoulder, float elbow, float aim, float swing = 0) {
  pose.Set(B::RightUpperArm, shoulder, 0, swing).Set(B::RightLowerArm, elbow, 0, 0);
  pose.Set(B::RightHand, 30 - aim - shoulder - elbow, 0, 0);
}
void AimLeft(Pose& pose, float shoulder, float elbow, float aim, float swing = 0) {
  pose.Set(B::LeftUpperArm, shoulder, 0, swing).Set(B::LeftLowerArm, elbow, 0, 0);
  pose.Set(B::LeftHand, 30 - aim - shoulder - elbow, 0, 0);
}

void OneHanded(ClipBook& book) {
  {  // Chop: the weapon goes back over the shoulder and comes down on the head.
    Pose w = Stance();
    AimRight(w, -150, -40, 150);
    w.Add(B::Chest, -6, -18, 0).Add(B::Spine, -6, -6, 0);
    Pose i = Stance();
    AimRight(i, -65, -10, -25);
    i.Add(B::Chest, 14, 26, 0).Add(B::Spine, 10, 8, 0).Add(B::Head, -6, -10, 0);
    BendKnee(i, Side::Left, 40);
    i.Set(B::RightFoot, -30, 0, 0);
    book.push_back(WeaponStrike("WeaponChop", kSwing, w, i, 0.1f, "Swing", "one-handed chop over the shoulder down on the head"));
  }
  {  // Side swing: the weapon sweeps level across from the back hip.
    Pose w = Stance();
    AimRight(w, -40, -40, 120, -35);
    w.Add(B::Chest, 0, -40, 0).Add(B::Spine, 0, -15, 0).Add(B::Hips, 0, -8, 0).Add(B::Head, 0, 30, 0);
    Pose i = Stance();
    AimRight(i, -85, -15, 15, -10);
    i.Add(B::Chest, 0, 35, 0).Add(B::Spine, 0, 14, 0).Add(B::Hips, 0, 10, 0).Add(B::Head, 0, -20, 0);
    i.Set(B::RightFoot, -35, 0, 0);
    BendKnee(i, Side::Left, 35);
    book.push_back(WeaponStrike("WeaponSwing", kSwing, w, i, 0.08f, "Swing", "one-handed swing across at the body"));
  }
  {  // Stab: a short thrust with the blade level.
    Pose w = Stance();
    CockArm(w, Side::Right);
    AimRight(w, 25, -100, 5);
    w.Add(B::Chest, 0, 18, 0);
    Pose i = Stance();
    AimRight(i, -85, -5, 0);
    i.Add(B::Hips, 0, -18, 0).Add(B::Chest, 0, -20, 0).Add(B::Spine, 8, 0, 0);
    BendKnee(i, Side::Left, 40);
    i.Set(B::RightFoot, -35, 0, 0);
    book.push_back(WeaponStrike("WeaponStab", kStab, w, i, 0.15f, "KnifeSwish", "quick knife thrust to the body"));
  }
  {  // Slash: the blade cuts down and across.
    Pose w = Stance();
    AimRight(w, -130, -30, 140, -30);
    w.Add(B::Chest, 0, -25, 0);
    Pose i = Stance();
    AimRight(i, -45, -10, -30, 15);
    i.Add(B::Chest, 10, 30, 0).Add(B::Spine, 8, 10, 0);
    BendKnee(i, Side::Left, 30);
    book.push_back(WeaponStrike("WeaponSlash", kStab, w, i, 0.1f, "KnifeSwish", "knife slash down and across the face"));
  }
  {  // The gun: arm out level, a shot, the recoil.
    ClipSpec clip("GunShoot", 0.7f, false, ClipKind::Strike);
    Pose aim = Stance();
    AimRight(aim, -88, 0, 0);
    aim.Add(B::Chest, 0, 30, 0).Add(B::Spine, 0, 10, 0).Add(B::Head, 0, -25, 0);
    Pose recoil = aim;
    AimRight(recoil, -105, -10, 25);
    recoil.Add(B::Chest, -4, 0, 0).Add(B::Head, -4, 0, 0);
    clip.Key(0, Stance()).Key(0.18f, aim).Key(0.28f, aim, Vec3(0), false).Key(0.34f, recoil).Key(0.48f, aim)
        .Key(0.7f, Stance());
    clip.Fire(0.28f, "FireGun").Fire(0.28f, "Check4Hit").Fire(0.5f, "AttackLock");
    clip.Describe("aims the gun at arm's length and fires");
    book.push_back(clip);
  }
}

void TwoHanded(ClipBook& book) {
  // Both hands on the handle, the left below the right: the left arm follows the right one.
  const auto grip = [](Pose& pose, float shoulder, float elbow, float aim, float swing) {
    AimRight(pose, shoulder, elbow, aim, swing);
    AimLeft(pose, shoulder + 12, elbow - 10, aim, -swing - 25);
  };
  {  // Smash: raised high behind the head and brought straight down.
    Pose w = Stance();
    grip(w, -165, -35, 165, 5);
    w.Add(B::Spine, -10, 0, 0).Add(B::Chest, -8, 0, 0).Add(B::Head, -6, 0, 0);
    w.Lift(0.02f);
    Pose i = Crouch(0.35f);
    grip(i, -70, -5, -35, 10);
    i.Add(B::Spine, 22, 0, 0).Add(B::Chest, 10, 0, 0);
    book.push_back(WeaponStrike("WeaponSmash", kSmash, w, i, 0.12f, "Swing", "two-handed smash from over the head"));
  }
  {  // Bat swing: wound up over the back shoulder, swung level through the body.
    Pose w = Stance();
    grip(w, -60, -70, 120, -20);
    w.Add(B::Chest, 0, -45, 0).Add(B::Spine, 0, -15, 0).Add(B::Hips, 0, -10, 0).Add(B::Head, 0, 35, 0);
    Pose i = Stance();
    grip(i, -80, -10, 10, 15);
    i.Add(B::Chest, 0, 40, 0).Add(B::Spine, 0, 15, 0).Add(B::Hips, 0, 15, 0).Add(B::Head, 0, -25, 0);
    i.Set(B::RightFoot, -40, 0, 0);
    BendKnee(i, Side::Left, 35);
    book.push_back(WeaponStrike("WeaponBatSwing", kSmash, w, i, 0.15f, "Swing", "two-handed level swing through the body"));
  }
}

void Throws(ClipBook& book) {
  {  // Overhand throw from the right hand.
    ClipSpec clip("WeaponThrow", 0.7f, false, ClipKind::Other);
    Pose back = Stance();
    AimRight(back, -150, -50, 160);
    back.Add(B::Chest, -6, -30, 0).Add(B::Spine, -8, -10, 0);
    Pose release = Stance();
    AimRight(release, -100, -5, 60);
    release.Add(B::Chest, 10, 30, 0).Add(B::Spine, 10, 10, 0);
    BendKnee(release, Side::Left, 35);
    Pose follow = Stance();
    AimRight(follow, -40, -5, -20);
    follow.Add(B::Chest, 14, 35, 0).Add(B::Spine, 12, 10, 0);
    clip.Key(0, Stance()).Key(0.22f, back).Key(0.3f, release, Vec3(0, 0, 0.05f), false).Key(0.4f, follow, Vec3(0, 0, 0.08f))
        .Key(0.7f, Stance(), Vec3(0, 0, 0.08f));
    clip.Fire(0.2f, "PlaySFX", std::string("Whoosh")).Fire(0.3f, "ThrowWeapon").Fire(0.5f, "AttackLock");
    clip.Describe("hurls the weapon overhand");
    book.push_back(clip);
  }
  {  // Two-handed throw from over the head.
    ClipSpec clip("WeaponThrowBoth", 0.8f, false, ClipKind::Other);
    Pose back = Stance();
    AimRight(back, -170, -40, 170, 8);
    AimLeft(back, -170, -40, 170, -8);
    back.Add(B::Spine, -14, 0, 0).Add(B::Chest, -8, 0, 0);
    Pose release = Stance();
    AimRight(release, -110, -5, 70, 8);
    AimLeft(release, -110, -5, 70, -8);
    release.Add(B::Spine, 12, 0, 0);
    BendKnee(release, Side::Left, 35);
    clip.Key(0, Stance()).Key(0.28f, back).Key(0.38f, release, Vec3(0, 0, 0.06f), false).Key(0.8f, Stance(), Vec3(0, 0, 0.06f));
    clip.Fire(0.25f, "PlaySFX", std::string("Whoosh")).Fire(0.38f, "ThrowWeapon").Fire(0.58f, "AttackLock");
    clip.Describe("hurls a two-handed weapon from over the head");
    book.push_back(clip);
  }
}

}  // namespace

void AddWeaponClips(ClipBook& book) {
  OneHanded(book);
  TwoHanded(book);
  Throws(book);
}

}  // namespace clipauthor
