// Actions: taking a weapon from the road, lifting, carrying and throwing an object, holding a
// grabbed fighter, the empty grab and the power-up transformation.
#include "Clips.h"
#include "Poses.h"

namespace clipauthor {

namespace {

using B = AnimationBone;

// Stoop bends the back forward over a deep crouch, and reach scales only that bend, not the
// crouch. The head turns back by 25 of the 40 degrees the spine and chest add at reach 1, so the
// fighter keeps looking ahead rather than at its own feet. Lift passes 0.8, which gives 24, 8 and
// -20.
Pose Stoop(float reach) {
  Pose pose = Crouch(0.9f);
  pose.Add(B::Spine, 30 * reach, 0, 0).Add(B::Chest, 10 * reach, 0, 0).Add(B::Head, -25 * reach, 0, 0);
  return pose;
}

// Each pick-up holds its reach pose over two equal keys, and PickWeapon fires inside that hold
// (0.3 between 0.25 and 0.32), so the hand is still when the event comes. If the keys are retimed,
// the event has to stay between them.
void PickUps(ClipBook& book) {
  {
    ClipSpec clip("PickUpRight", 0.6f, false, ClipKind::Other);
    Pose reach = Stoop(1);
    reach.Set(B::RightUpperArm, -40, 0, -5).Set(B::RightLowerArm, -5, 0, 0);
    clip.Key(0, Stance()).Key(0.25f, reach).Key(0.32f, reach).Key(0.6f, Stance());
    clip.Fire(0.3f, "PickWeapon");
    clip.Describe("stoops and takes a weapon with the right hand");
    // The mirror is taken once the keys and the event are in, so that the left clip is built from
    // the finished right one. Both moves into the book come last, because Mirrored still reads
    // clip.
    ClipSpec left = clip.Mirrored("PickUpLeft");
    left.Describe("stoops and takes a weapon with the left hand");
    book.push_back(std::move(clip));
    book.push_back(std::move(left));
  }
  {
    ClipSpec clip("PickUpBoth", 0.7f, false, ClipKind::Other);
    Pose reach = Stoop(1);
    // For the arms, a positive z on the left and a negative z on the right lead away from the
    // body. The signs here are the other way round, which brings both hands inward onto one
    // weapon.
    reach.Set(B::RightUpperArm, -45, 0, 10).Set(B::RightLowerArm, -5, 0, 0);
    reach.Set(B::LeftUpperArm, -45, 0, -10).Set(B::LeftLowerArm, -5, 0, 0);
    clip.Key(0, Stance()).Key(0.28f, reach).Key(0.36f, reach).Key(0.7f, Stance());
    clip.Fire(0.34f, "PickWeapon");
    clip.Describe("stoops and takes a two-handed weapon");
    book.push_back(clip);
  }
}

// Arms up holding an object over the head. The wrists bend back so that the hand holders' +y
// (where a held object's up goes) points straight up: 30 (the holder) + 165 (shoulder) + 25
// (elbow) + 6 (the spine leaning back) = 226 degrees from forward, so 136 back to 90.
Pose Overhead() {
  Pose pose = Stance();
  pose.Set(B::LeftUpperArm, -165, 0, 12).Set(B::LeftLowerArm, -25, 0, 0).Set(B::LeftHand, 136, 0, 0);
  pose.Set(B::RightUpperArm, -165, 0, -12).Set(B::RightLowerArm, -25, 0, 0).Set(B::RightHand, 136, 0, 0);
  pose.Add(B::Spine, -6, 0, 0).Add(B::Head, -6, 0, 0);
  return pose;
}

void Lifting(ClipBook& book) {
  {
    ClipSpec clip("Lift", 1.0f, false, ClipKind::Other);
    // The grip lasts from 0.3 to 0.4 with Lifting fired in its middle, and Lifted comes at 0.9,
    // shortly before the arms are fully up at 1.0.
    Pose grip = Stoop(0.8f);
    // The wrist angle follows the sum used for Overhead: 30 (the holder) + 50 (shoulder) + 15
    // (elbow) = 95, less the 32 degrees that Stoop(0.8) adds to the spine and chest, leaves 63,
    // and a wrist of -27 brings it up to 90. Changing the arms or the stoop means working the
    // wrist out again.
    grip.Set(B::LeftUpperArm, -50, 0, 25).Set(B::LeftLowerArm, -15, 0, 0);
    grip.Set(B::RightUpperArm, -50, 0, -25).Set(B::RightLowerArm, -15, 0, 0);
    // The wrists keep the gripped object upright on its way up (as in Overhead).
    grip.Set(B::LeftHand, -27, 0, 0).Set(B::RightHand, -27, 0, 0);
    Pose chest = Crouch(0.3f);
    // The same sum at chest height, leaving aside any lean from Crouch: 30 + 80 + 60 = 170, and
    // the wrist takes back 80 to reach 90.
    chest.Set(B::LeftUpperArm, -80, 0, 20).Set(B::LeftLowerArm, -60, 0, 0).Set(B::LeftHand, 80, 0, 0);
    chest.Set(B::RightUpperArm, -80, 0, -20).Set(B::RightLowerArm, -60, 0, 0).Set(B::RightHand, 80, 0, 0);
    clip.Key(0, Stance()).Key(0.3f, grip).Key(0.4f, grip).Key(0.65f, chest).Key(1.0f, Overhead());
    clip.Fire(0.35f, "Lifting").Fire(0.9f, "Lifted");
    clip.Describe("squats, grips the object, hoists it overhead");
    book.push_back(clip);
  }
  {
    ClipSpec clip("LiftCarry", 1.0f, true, ClipKind::Locomotion);
    // The carry starts from the pose Lift ends in and LiftThrow begins with, so the three clips
    // join without a jump. Only the elbows and the chest give a little.
    Pose sag = Overhead();
    sag.Add(B::LeftLowerArm, -8, 0, 0).Add(B::RightLowerArm, -8, 0, 0).Add(B::Chest, -3, 0, 0);
    clip.Key(0, Overhead()).Key(0.5f, sag);
    clip.Describe("carrying the object overhead (the lift layer's arms)");
    book.push_back(clip);
  }
  {
    ClipSpec clip("LiftThrow", 0.7f, false, ClipKind::Other);
    Pose back = Overhead();
    // At 190 degrees the arms pass 10 beyond straight up, behind the head, while the elbows and
    // wrists keep their Overhead angles.
    back.Set(B::LeftUpperArm, -190, 0, 12).Set(B::RightUpperArm, -190, 0, -12);
    back.Add(B::Spine, -14, 0, 0).Add(B::Chest, -8, 0, 0);
    // The release is built from Stance, not from Overhead, so the wrists lose their 136 degree
    // bend as the object leaves the hands.
    Pose release = Stance();
    release.Set(B::LeftUpperArm, -110, 0, 12).Set(B::LeftLowerArm, -5, 0, 0);
    release.Set(B::RightUpperArm, -110, 0, -12).Set(B::RightLowerArm, -5, 0, 0);
    release.Add(B::Spine, 16, 0, 0);
    BendKnee(release, Side::Left, 40);
    // Travel is counted from the start of the clip, not from the previous key. The last key
    // repeats 0.08 so that the fighter stays where the throw carried it instead of sliding back.
    clip.Key(0, Overhead()).Key(0.18f, back).Key(0.3f, release, Vec3(0, 0, 0.08f), false).Key(0.7f, Stance(), Vec3(0, 0, 0.08f));
    clip.Fire(0.3f, "LiftThrowed").Fire(0.45f, "AttackLock");
    clip.Describe("heaves the carried object forward");
    book.push_back(clip);
  }
}

// These are the same angles as Collar in ClipsGrabs.cpp, where the grab steps start and end.
// Change both together, or the fighter jumps between GrabHold and a step.
Pose Holding() {
  Pose pose = Stance();
  pose.Set(B::LeftUpperArm, -75, 0, -12).Set(B::LeftLowerArm, -45, 0, 0);
  pose.Set(B::RightUpperArm, -70, 0, 12).Set(B::RightLowerArm, -50, 0, 0);
  pose.Add(B::Spine, 6, 0, 0);
  return pose;
}

void Grabs(ClipBook& book) {
  {
    ClipSpec clip("GrabHold", 1.0f, true, ClipKind::Locomotion);
    Pose pull = Holding();
    pull.Add(B::LeftLowerArm, -6, 0, 0).Add(B::RightLowerArm, -6, 0, 0).Add(B::Chest, 3, 0, 0);
    clip.Key(0, Holding()).Key(0.5f, pull);
    clip.Describe("holding a grabbed fighter by the collar");
    book.push_back(clip);
  }
  {
    ClipSpec clip("GrabEmpty", 0.6f, false, ClipKind::Other);
    Pose reach = Holding();
    // Only the arms are replaced, so the forward lean of Holding stays. The arms go out nearly
    // straight, then close to the Holding pose at 0.3 as if a collar were there.
    reach.Set(B::LeftUpperArm, -85, 0, -25).Set(B::LeftLowerArm, -5, 0, 0);
    reach.Set(B::RightUpperArm, -85, 0, 25).Set(B::RightLowerArm, -5, 0, 0);
    BendKnee(reach, Side::Left, 40);
    clip.Key(0, Stance()).Key(0.15f, reach, Vec3(0, 0, 0.1f), false).Key(0.3f, Holding(), Vec3(0, 0, 0.1f)).Key(0.6f, Stance(), Vec3(0, 0, 0.1f));
    clip.Fire(0.1f, "PlaySFX", std::string("Whoosh")).Fire(0.45f, "AttackLock");
    clip.Describe("lunges to grab and closes on nothing");
    book.push_back(clip);
  }
}

void PowerUp(ClipBook& book) {
  ClipSpec clip("PowerUp", 1.6f, false, ClipKind::Other);
  Pose gather = Crouch(0.6f);
  gather.Set(B::LeftUpperArm, -30, 0, -20).Set(B::LeftLowerArm, -100, 0, 0);
  gather.Set(B::RightUpperArm, -30, 0, 20).Set(B::RightLowerArm, -100, 0, 0);
  gather.Add(B::Spine, 20, 0, 0).Add(B::Head, 15, 0, 0);
  // The roar starts afresh from Stance, so nothing of the crouch is left in it. The arms go from
  // drawn in (z -20 on the left) to spread wide (70), and the pose is held from 0.8 to 1.3.
  Pose roar = Stance();
  roar.Set(B::LeftUpperArm, -10, 0, 70).Set(B::LeftLowerArm, -110, 0, 0);
  roar.Set(B::RightUpperArm, -10, 0, -70).Set(B::RightLowerArm, -110, 0, 0);
  roar.Add(B::Spine, -12, 0, 0).Add(B::Chest, -10, 0, 0).Add(B::Head, -20, 0, 0);
  clip.Key(0, Stance()).Key(0.4f, gather).Key(0.6f, gather).Key(0.8f, roar, Vec3(0), false).Key(1.3f, roar).Key(1.6f, Stance());
  // The burst out of the crouch: a rush of air and dust thrown up around the feet.
  clip.Fire(0.7f, "PlaySFX", std::string("Whoosh")).Fire(0.8f, "ShowDustEffectLand");
  clip.Describe("gathers, then bursts up and flexes with a roar (the powered mode begins)");
  book.push_back(clip);
}

}  // namespace

void AddActionClips(ClipBook& book) {
  PickUps(book);
  Lifting(book);
  Grabs(book);
  PowerUp(book);
}

// The order of these calls is the order of the families in the book, so a new call in the middle
// shifts the position of the clips after it. Nothing here checks for two clips of the same name.
ClipBook AllClips() {
  ClipBook book;
  AddLocomotionClips(book);
  AddStrikeClips(book);
  AddReactionClips(book);
  AddActionClips(book);
  AddGrabClips(book);
  AddWeaponClips(book);
  return book;
}

}  // namespace clipauthor
