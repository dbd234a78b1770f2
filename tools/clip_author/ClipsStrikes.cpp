// Strikes: three punch combos, three kick combos, the rear strikes, the jump strikes and the
// strikes at a lying enemy. Each has a readable wind-up, an impact key that fires "Check4Hit",
// a short hold and a recovery; "AttackLock" frees the fighter once the limb is on its way back.
#include "Clips.h"
#include "Poses.h"

namespace clipauthor {

namespace {

using B = AnimationBone;

struct StrikeTiming {
  float windUp;  // the wind-up key: the limb drawn back (>= 0.08 s of anticipation)
  float impact;  // the blow lands: "Check4Hit"
  float hold;    // the limb still out
  float lock;    // "AttackLock": a new action may start
  float length;  // back in the stance
};

// A ground strike from the stance and back. `lunge` is the body's travel by the impact.
ClipSpec Strike(const std::string& name, const StrikeTiming& t, const Pose& windUp, const Pose& impact,
                float lunge, const std::string& description) {
  ClipSpec clip(name, t.length, false, ClipKind::Strike);
  const Pose stance = Stance();
  Pose recover = Pose::Mix(impact, stance, 0.55f);
  clip.Key(0, stance)
      .Key(t.windUp, windUp, Vec3(0, 0, -0.02f * (lunge > 0)))
      .Key(t.impact, impact, Vec3(0, 0, lunge), false)
      .Key(t.hold, impact, Vec3(0, 0, lunge))
      .Key(t.hold + (t.length - t.hold) * 0.45f, recover, Vec3(0, 0, lunge))
      .Key(t.length, stance, Vec3(0, 0, lunge));
  clip.Fire(t.windUp, "PlaySFX", std::string("Swing")).Fire(t.impact, "Check4Hit").Fire(t.lock, "AttackLock");
  clip.Describe(description);
  return clip;
}

constexpr StrikeTiming kQuick{0.1f, 0.17f, 0.22f, 0.3f, 0.45f};
constexpr StrikeTiming kMedium{0.13f, 0.22f, 0.28f, 0.38f, 0.55f};
constexpr StrikeTiming kHeavy{0.2f, 0.3f, 0.38f, 0.5f, 0.75f};

// --- punches ------------------------------------------------------------------------------

void PunchCombos(ClipBook& book) {
  {  // Jab: the lead fist snaps straight out at the face.
    Pose w = Stance();
    w.Add(B::Chest, 0, 8, 0).Add(B::LeftUpperArm, 8, 0, 0).Add(B::LeftLowerArm, -10, 0, 0);
    Pose i = Stance();
    PunchArm(i, Side::Left, -88, 22);
    i.Add(B::Spine, 4, 0, 0);
    BendKnee(i, Side::Left, 34);
    book.push_back(Strike("PunchJab", kQuick, w, i, 0.06f, "lead jab to the face"));
  }
  {  // Cross: the rear fist drives through, hips and shoulders turning behind it.
    Pose w = Stance();
    CockArm(w, Side::Right);
    w.Add(B::Chest, 0, 16, 0).Add(B::Hips, 0, 6, 0);
    Pose i = Stance();
    PunchArm(i, Side::Right, -90, 38);
    i.Add(B::Hips, 0, -18, 0).Add(B::Spine, 8, 0, 0);
    i.Set(B::RightFoot, -35, 0, 0);
    BendKnee(i, Side::Left, 40);
    book.push_back(Strike("PunchCross", kMedium, w, i, 0.12f, "rear straight to the face"));
  }
  {  // Uppercut: dip on the knees, then drive the rear fist up under the chin.
    Pose w = Crouch(0.45f);
    CockArm(w, Side::Right);
    w.Set(B::RightUpperArm, 20, 0, -10).Set(B::RightLowerArm, -95, 0, 0);
    w.Add(B::Chest, 6, 18, 0);
    Pose i = Stance();
    i.Set(B::RightUpperArm, -62, 0, 8).Set(B::RightLowerArm, -100, 0, 0);
    i.Add(B::Chest, -6, 22, 0).Add(B::Spine, -4, 8, 0).Add(B::Head, -10, -12, 0);
    i.Set(B::RightFoot, -30, 0, 0);
    i.Lift(0.03f);
    book.push_back(Strike("PunchUppercut", kHeavy, w, i, 0.08f, "rising rear uppercut; finisher"));
  }
  {  // Lead hook: the left elbow comes up level and the fist swings across.
    Pose w = Stance();
    w.Add(B::Chest, 0, 22, 0).Add(B::Spine, 0, 8, 0);
    HookArm(w, Side::Left, 55, 95);
    Pose i = Stance();
    HookArm(i, Side::Left, 80, 95);
    i.Set(B::LeftUpperArm, -45, 0, 75);
    i.Add(B::Chest, 0, -38, 0).Add(B::Spine, 0, -12, 0).Add(B::Hips, 0, -10, 0).Add(B::Head, 0, 20, 0);
    book.push_back(Strike("PunchHookLeft", kMedium, w, i, 0.05f, "lead hook to the jaw"));
  }
  {  // Rear hook.
    Pose w = Stance();
    w.Add(B::Chest, 0, -10, 0);
    HookArm(w, Side::Right, 50, 95);
    Pose i = Stance();
    HookArm(i, Side::Right, 80, 95);
    i.Set(B::RightUpperArm, -45, 0, -75);
    i.Add(B::Chest, 0, 40, 0).Add(B::Spine, 0, 14, 0).Add(B::Hips, 0, 10, 0).Add(B::Head, 0, -22, 0);
    i.Set(B::RightFoot, -35, 0, 0);
    book.push_back(Strike("PunchHookRight", kMedium, w, i, 0.06f, "rear hook to the jaw"));
  }
  {  // Haymaker: a long looping overhand with a step in.
    Pose w = Stance();
    w.Set(B::RightUpperArm, 40, 0, -55).Set(B::RightLowerArm, -70, 0, 0);
    w.Add(B::Chest, -6, -35, 0).Add(B::Spine, -4, -12, 0).Add(B::Head, 0, 20, 0);
    Pose i = Stance();
    i.Set(B::RightUpperArm, -100, 0, -40).Set(B::RightLowerArm, -35, 0, 0);
    i.Add(B::Chest, 14, 45, 0).Add(B::Spine, 12, 15, 0).Add(B::Hips, 0, 10, 0).Add(B::Head, 6, -25, 0);
    BendKnee(i, Side::Left, 50);
    i.Set(B::RightFoot, -40, 0, 0);
    book.push_back(Strike("PunchHaymaker", kHeavy, w, i, 0.25f, "looping overhand with a step; finisher"));
  }
  {  // Body jab: drop the level and spear the lead fist into the stomach.
    Pose w = Crouch(0.3f);
    w.Add(B::Chest, 0, 10, 0).Add(B::LeftUpperArm, 8, 0, 0);
    Pose i = Crouch(0.55f);
    PunchArm(i, Side::Left, -62, 20);
    i.Add(B::Spine, 14, 0, 0).Add(B::Head, -12, 0, 0);
    book.push_back(Strike("PunchBodyJab", kQuick, w, i, 0.08f, "low lead jab to the body"));
  }
  {  // Body hook: the rear fist digs into the ribs.
    Pose w = Crouch(0.35f);
    w.Add(B::Chest, 0, -14, 0);
    HookArm(w, Side::Right, 35, 80);
    Pose i = Crouch(0.45f);
    HookArm(i, Side::Right, 55, 85);
    i.Set(B::RightUpperArm, -25, 0, -60);
    i.Add(B::Chest, 6, 38, 0).Add(B::Spine, 10, 12, 0).Add(B::Head, -6, -20, 0);
    book.push_back(Strike("PunchBodyHook", kMedium, w, i, 0.06f, "rear hook to the ribs"));
  }
  {  // Hammer fist: both fists raised high and brought down together.
    Pose w = Stance();
    w.Set(B::LeftUpperArm, -165, 0, -10).Set(B::LeftLowerArm, -40, 0, 0);
    w.Set(B::RightUpperArm, -165, 0, 10).Set(B::RightLowerArm, -40, 0, 0);
    w.Add(B::Spine, -10, 0, 0).Add(B::Chest, -8, 0, 0).Add(B::Head, -6, 0, 0);
    w.Lift(0.02f);
    Pose i = Crouch(0.35f);
    i.Set(B::LeftUpperArm, -75, 0, -18).Set(B::LeftLowerArm, -15, 0, 0);
    i.Set(B::RightUpperArm, -75, 0, 18).Set(B::RightLowerArm, -15, 0, 0);
    i.Add(B::Spine, 20, 0, 0).Add(B::Chest, 10, 0, 0);
    book.push_back(Strike("PunchHammer", kHeavy, w, i, 0.12f, "two-fisted hammer blow; finisher"));
  }
}

// --- kicks --------------------------------------------------------------------------------

void KickCombos(ClipBook& book) {
  {  // Front kick: the rear knee comes up, the foot pushes straight out.
    Pose w = Stance();
    KickChamber(w, Side::Right, -80);
    BendKnee(w, Side::Left, 30);
    w.Add(B::Spine, -6, 0, 0);
    Pose i = Stance();
    KickExtend(i, Side::Right, -88);
    BendKnee(i, Side::Left, 20);
    i.Add(B::Spine, -16, 0, 0).Add(B::Chest, -6, 0, 0).Add(B::Head, 14, 0, 0);
    i.Set(B::LeftUpperArm, -30, 0, 20).Set(B::RightUpperArm, 20, 0, -25);
    book.push_back(Strike("KickFront", kMedium, w, i, 0.1f, "rear front kick to the body"));
  }
  {  // Roundhouse: the hips turn over, the shin whips round at head height.
    Pose w = Stance();
    KickChamber(w, Side::Right, -70);
    w.Set(B::RightUpperLeg, -70, 0, -35);
    w.Add(B::Hips, 0, 30, 0).Add(B::Chest, 0, -20, 0);
    BendKnee(w, Side::Left, 30);
    Pose i = Stance();
    i.Set(B::Hips, 0, 70, 0);
    i.Set(B::RightUpperLeg, -40, 0, -75).Set(B::RightLowerLeg, 8, 0, 0).Set(B::RightFoot, 20, 0, 0);
    BendKnee(i, Side::Left, 16);
    i.Set(B::Spine, 0, -20, 25).Set(B::Chest, 0, -35, 5).Set(B::Head, 0, -15, -20);
    i.Set(B::LeftUpperArm, -40, 0, 30).Set(B::RightUpperArm, 15, 0, -20);
    book.push_back(Strike("KickRoundhouse", kMedium, w, i, 0.06f, "rear roundhouse to the head"));
  }
  {  // Side kick: turn side-on and drive the lead heel out; the body leans away.
    Pose w = Stance();
    w.Set(B::Hips, 0, -55, 0);
    KickChamber(w, Side::Left, -85);
    w.Set(B::LeftUpperLeg, -85, 0, 25);
    BendKnee(w, Side::Right, 30);
    w.Add(B::Chest, 0, 40, 0);
    Pose i = Stance();
    i.Set(B::Hips, 0, -80, 0);
    i.Set(B::LeftUpperLeg, 0, 0, 88).Set(B::LeftLowerLeg, 4, 0, 0).Set(B::LeftFoot, 0, 0, 0);
    BendKnee(i, Side::Right, 20);
    i.Set(B::Spine, 0, 20, 28).Set(B::Chest, 0, 45, 6).Set(B::Head, 0, 15, -24);
    book.push_back(Strike("KickSide", kHeavy, w, i, 0.18f, "lead side kick with a skip in; finisher"));
  }
  {  // Low kick: the rear shin chops into the thigh.
    Pose w = Stance();
    w.Set(B::RightUpperLeg, 20, 0, -30).Set(B::RightLowerLeg, 60, 0, 0);
    w.Add(B::Hips, 0, 20, 0);
    Pose i = Stance();
    i.Set(B::Hips, 0, 50, 0);
    i.Set(B::RightUpperLeg, -30, 0, -45).Set(B::RightLowerLeg, 10, 0, 0).Set(B::RightFoot, 20, 0, 0);
    BendKnee(i, Side::Left, 30);
    i.Add(B::Chest, 0, -30, 0).Add(B::Spine, 0, -10, 10);
    book.push_back(Strike("KickLow", kQuick, w, i, 0.04f, "rear low kick to the thigh"));
  }
  {  // Knee: grab the head (both arms pull down) and drive the rear knee up.
    Pose w = Stance();
    w.Set(B::LeftUpperArm, -95, 0, -10).Set(B::LeftLowerArm, -30, 0, 0);
    w.Set(B::RightUpperArm, -95, 0, 10).Set(B::RightLowerArm, -30, 0, 0);
    w.Set(B::RightUpperLeg, 25, 0, 0).Set(B::RightLowerLeg, 50, 0, 0);
    Pose i = Stance();
    i.Set(B::LeftUpperArm, -60, 0, -12).Set(B::LeftLowerArm, -60, 0, 0);
    i.Set(B::RightUpperArm, -60, 0, 12).Set(B::RightLowerArm, -60, 0, 0);
    i.Set(B::RightUpperLeg, -105, 0, 0).Set(B::RightLowerLeg, 120, 0, 0).Set(B::RightFoot, 30, 0, 0);
    BendKnee(i, Side::Left, 12);
    i.Add(B::Spine, -8, 0, 0).Add(B::Head, 10, 0, 0);
    i.Lift(0.04f);
    book.push_back(Strike("KickKnee", kMedium, w, i, 0.1f, "rising knee to the body"));
  }
  {  // Push kick: a stepping front kick with the lead leg that drives the target away.
    Pose w = Stance();
    KickChamber(w, Side::Left, -90);
    BendKnee(w, Side::Right, 34);
    w.Add(B::Spine, -8, 0, 0);
    Pose i = Stance();
    KickExtend(i, Side::Left, -80);
    i.Set(B::LeftFoot, -20, 0, 0);
    BendKnee(i, Side::Right, 22);
    i.Add(B::Spine, -20, 0, 0).Add(B::Head, 16, 0, 0);
    book.push_back(Strike("KickPush", kHeavy, w, i, 0.22f, "lead push kick with a step; finisher"));
  }
  {  // Lead low round kick to the shin.
    Pose w = Stance();
    w.Set(B::LeftUpperLeg, -10, 0, 30).Set(B::LeftLowerLeg, 70, 0, 0);
    w.Add(B::Hips, 0, -15, 0);
    Pose i = Stance();
    i.Set(B::Hips, 0, -35, 0);
    i.Set(B::LeftUpperLeg, -35, 0, 40).Set(B::LeftLowerLeg, 10, 0, 0);
    BendKnee(i, Side::Right, 30);
    i.Add(B::Chest, 0, 25, 0);
    book.push_back(Strike("KickLowLead", kQuick, w, i, 0.03f, "lead low round kick"));
  }
  {  // Middle round kick to the ribs.
    Pose w = Stance();
    KickChamber(w, Side::Right, -60);
    w.Set(B::RightUpperLeg, -60, 0, -40);
    w.Add(B::Hips, 0, 25, 0);
    BendKnee(w, Side::Left, 30);
    Pose i = Stance();
    i.Set(B::Hips, 0, 60, 0);
    i.Set(B::RightUpperLeg, -30, 0, -65).Set(B::RightLowerLeg, 6, 0, 0).Set(B::RightFoot, 20, 0, 0);
    BendKnee(i, Side::Left, 18);
    i.Set(B::Spine, 0, -20, 15).Set(B::Chest, 0, -30, 0).Set(B::Head, 0, -10, -10);
    book.push_back(Strike("KickMiddle", kMedium, w, i, 0.05f, "rear round kick to the ribs"));
  }
  {  // Head kick: a high rear round kick; the finisher.
    Pose w = Stance();
    KickChamber(w, Side::Right, -95);
    w.Set(B::RightUpperLeg, -95, 0, -30);
    w.Add(B::Hips, 0, 40, 0);
    BendKnee(w, Side::Left, 28);
    Pose i = Stance();
    i.Set(B::Hips, 0, 80, 0);
    i.Set(B::RightUpperLeg, -50, 0, -95).Set(B::RightLowerLeg, 5, 0, 0).Set(B::RightFoot, 20, 0, 0);
    BendKnee(i, Side::Left, 14);
    i.Set(B::Spine, 0, -25, 32).Set(B::Chest, 0, -35, 8).Set(B::Head, 0, -15, -28);
    i.Set(B::LeftUpperArm, -30, 0, 45).Set(B::RightUpperArm, 20, 0, -30);
    book.push_back(Strike("KickHigh", kHeavy, w, i, 0.08f, "high rear round kick; finisher"));
  }
}

// --- rear, jump and ground strikes --------------------------------------------------------

void OtherStrikes(ClipBook& book) {
  {  // Back elbow: the rear elbow drives straight back; the head looks over the shoulder.
    Pose w = Stance();
    w.Set(B::RightUpperArm, -70, 0, 20).Set(B::RightLowerArm, -120, 0, 0);
    w.Add(B::Chest, 0, 20, 0);
    Pose i = Stance();
    i.Set(B::RightUpperArm, 75, 0, -10).Set(B::RightLowerArm, -135, 0, 0);
    i.Add(B::Chest, -6, -40, 0).Add(B::Spine, 0, -15, 0).Add(B::Head, 0, -60, 0).Add(B::Neck, 0, -20, 0);
    book.push_back(Strike("PunchBackElbow", kMedium, w, i, -0.05f, "rear elbow at someone behind"));
  }
  {  // Back kick: bend forward and thrust the rear heel out behind.
    Pose w = Stance();
    KickChamber(w, Side::Right, -60);
    w.Add(B::Spine, 15, 0, 0).Add(B::Head, 0, -30, 0);
    BendKnee(w, Side::Left, 32);
    Pose i = Stance();
    i.Set(B::RightUpperLeg, 80, 0, 0).Set(B::RightLowerLeg, 8, 0, 0).Set(B::RightFoot, 30, 0, 0);
    BendKnee(i, Side::Left, 28);
    i.Add(B::Spine, 38, 0, 0).Add(B::Chest, 10, 0, 0).Add(B::Head, -35, -40, 0);
    book.push_back(Strike("KickBack", kMedium, w, i, -0.08f, "rear heel kick at someone behind"));
  }
  {  // Jump punch: in the air the rear fist drives down and forward; held while falling.
    ClipSpec clip("JumpPunch", 0.6f, false, ClipKind::JumpStrike);
    Pose air = Stance();
    air.Set(B::LeftUpperLeg, -60, 0, 5).Set(B::LeftLowerLeg, 90, 0, 0);
    air.Set(B::RightUpperLeg, -20, 0, -5).Set(B::RightLowerLeg, 80, 0, 0);
    air.Free(Vec3(0));
    Pose w = air;
    CockArm(w, Side::Right);
    w.Add(B::Chest, -6, 18, 0);
    Pose i = air;
    PunchArm(i, Side::Right, -60, 35);
    i.Add(B::Spine, 16, 0, 0).Add(B::Head, -12, 0, 0);
    clip.Key(0, air).Key(0.1f, w).Key(0.18f, i, Vec3(0), false).Key(0.6f, i);
    clip.Fire(0.1f, "PlaySFX", std::string("Swing")).Fire(0.5f, "AttackLock");
    clip.Describe("diving punch in the air, hit-tested while it lasts");
    book.push_back(clip);
  }
  {  // Jump kick: the flying kick, lead leg out, rear leg tucked.
    ClipSpec clip("JumpKick", 0.6f, false, ClipKind::JumpStrike);
    Pose air = Stance();
    air.Set(B::LeftUpperLeg, -60, 0, 5).Set(B::LeftLowerLeg, 90, 0, 0);
    air.Set(B::RightUpperLeg, -20, 0, -5).Set(B::RightLowerLeg, 80, 0, 0);
    air.Free(Vec3(0));
    Pose w = air;
    KickChamber(w, Side::Left, -95);
    w.Add(B::Spine, -10, 0, 0);
    Pose i = air;
    KickExtend(i, Side::Left, -70);
    i.Set(B::RightUpperLeg, 10, 0, 0).Set(B::RightLowerLeg, 110, 0, 0);
    i.Add(B::Spine, -22, 0, 0).Add(B::Head, 18, 0, 0);
    i.Set(B::LeftUpperArm, -20, 0, 40).Set(B::RightUpperArm, -40, 0, -40);
    clip.Key(0, air).Key(0.1f, w).Key(0.2f, i, Vec3(0), false).Key(0.6f, i);
    clip.Fire(0.1f, "PlaySFX", std::string("Swing")).Fire(0.5f, "AttackLock");
    clip.Describe("flying kick in the air, hit-tested while it lasts");
    book.push_back(clip);
  }
  {  // Ground punch: drop to one knee and pound a lying enemy.
    const StrikeTiming t{0.18f, 0.3f, 0.36f, 0.5f, 0.75f};
    Pose w = Crouch(0.7f);
    w.Set(B::RightUpperArm, -150, 0, 10).Set(B::RightLowerArm, -50, 0, 0);
    w.Add(B::Spine, 10, 0, 0);
    Pose i = Crouch(1.0f);
    i.Set(B::RightUpperLeg, 30, -10, -3).Set(B::RightLowerLeg, 120, 0, 0).Set(B::RightFoot, -20, 0, 0);
    i.Set(B::RightUpperArm, -35, 0, 5).Set(B::RightLowerArm, -5, 0, 0);
    i.Add(B::Spine, 30, 0, 0).Add(B::Chest, 15, 0, 0).Add(B::Head, -20, 0, 0);
    book.push_back(Strike("GroundPunch", t, w, i, 0.05f, "kneeling punch at a lying enemy"));
  }
  {  // Ground kick: a stomp on a lying enemy.
    const StrikeTiming t{0.18f, 0.28f, 0.34f, 0.45f, 0.65f};
    Pose w = Stance();
    w.Set(B::RightUpperLeg, -75, 0, 0).Set(B::RightLowerLeg, 100, 0, 0).Set(B::RightFoot, 0, 0, 0);
    BendKnee(w, Side::Left, 20);
    w.Add(B::Spine, -5, 0, 0).Add(B::Head, 20, 0, 0);
    Pose i = Stance();
    i.Set(B::RightUpperLeg, -40, 0, 0).Set(B::RightLowerLeg, 30, 0, 0).Set(B::RightFoot, -10, 0, 0);
    BendKnee(i, Side::Left, 45);
    i.Add(B::Spine, 14, 0, 0).Add(B::Head, 20, 0, 0);
    book.push_back(Strike("GroundKick", t, w, i, 0.05f, "stomp on a lying enemy"));
  }
}

}  // namespace

void AddStrikeClips(ClipBook& book) {
  PunchCombos(book);
  KickCombos(book);
  OtherStrikes(book);
}

}  // namespace clipauthor
