// The brawler's poses, from which every clip is keyed.
#include "Poses.h"

namespace clipauthor {

using B = AnimationBone;

// Builds body poses as sets of bone angles in degrees. Stance, Crouch, Lying and Flung return a
// whole pose, and the void functions reshape one handed in by reference. Set replaces a bone's
// angles, so a limb can be laid over a guard, while Recoil and Fold only Add to what is there and
// need a complete pose to start from. The side helpers choose the bone and Sign flips the sideways
// angles, so one function serves both limbs.
Side Other(Side side) { return side == Side::Left ? Side::Right : Side::Left; }
AnimationBone UpperArm(Side side) { return side == Side::Left ? B::LeftUpperArm : B::RightUpperArm; }
AnimationBone LowerArm(Side side) { return side == Side::Left ? B::LeftLowerArm : B::RightLowerArm; }
AnimationBone Hand(Side side) { return side == Side::Left ? B::LeftHand : B::RightHand; }
AnimationBone UpperLeg(Side side) { return side == Side::Left ? B::LeftUpperLeg : B::RightUpperLeg; }
AnimationBone LowerLeg(Side side) { return side == Side::Left ? B::LeftLowerLeg : B::RightLowerLeg; }
AnimationBone Foot(Side side) { return side == Side::Left ? B::LeftFoot : B::RightFoot; }
float Sign(Side side) { return side == Side::Left ? 1.0f : -1.0f; }

// Sets all six arm bones outright, so it goes before PunchArm, HookArm or CockArm: those replace
// one arm and leave the other on guard, and a later call here would undo them.
void GuardArms(Pose& pose, float tight) {
  // Upper arms forward and in, elbows folded so the fists sit by the chin; the lead (left)
  // fist a little further out.
  pose.Set(B::LeftUpperArm, -45 - 10 * tight, 0, -12 - 6 * tight);
  // As tight goes from 0 to 1 this elbow folds from -105 to -125 and the right one from -125 to
  // -135, so the lead arm stays the more open one.
  pose.Set(B::LeftLowerArm, -105 - 20 * tight, 0, 0);
  pose.Set(B::LeftHand, 0, 0, 0);
  pose.Set(B::RightUpperArm, -30 - 20 * tight, 0, 14 + 6 * tight);
  pose.Set(B::RightLowerArm, -125 - 10 * tight, 0, 0);
  pose.Set(B::RightHand, 0, 0, 0);
}

Pose Stance() {
  Pose pose;
  pose.Set(B::Hips, 0, 12, 0);
  pose.Set(B::Spine, 6, -4, 0);
  pose.Set(B::Chest, 4, -6, 0);
  pose.Set(B::Neck, -4, 0, 0);
  // Turns add up from the hips: 12 - 4 - 6 - 2 = 0, so the head faces straight ahead over a turned
  // body.
  pose.Set(B::Head, -6, -2, 0);
  GuardArms(pose);
  // Left foot forward, right foot back on its ball.
  pose.Set(B::LeftUpperLeg, -22, -10, 2);
  pose.Set(B::LeftLowerLeg, 26, 0, 0);
  // Pitches add up down the leg: -22 + 26 - 4 = 0 keeps this sole level, while 14 + 26 - 22 = 18
  // on the right lifts that heel.
  pose.Set(B::LeftFoot, -4, 0, 0);
  pose.Set(B::RightUpperLeg, 14, -10, -3);
  pose.Set(B::RightLowerLeg, 26, 0, 0);
  pose.Set(B::RightFoot, -22, 0, 0);
  return pose;
}

void PunchArm(Pose& pose, Side side, float pitch, float turn) {
  const float s = Sign(side);
  pose.Set(UpperArm(side), pitch, 0, -8 * s);
  pose.Set(LowerArm(side), -6, 0, 0);
  pose.Set(Hand(side), 0, 0, 0);
  // The punching shoulder comes forward: the chest turns away from that side.
  pose.Add(B::Chest, 0, -turn * s, 0);
  pose.Add(B::Spine, 0, -turn * 0.4f * s, 0);
  // Turns the head part of the way back: a left punch with turn 20 twists spine and chest by -8
  // and -20, and +12 here leaves the head at -16.
  pose.Add(B::Head, 0, turn * 0.6f * s, 0);
}

void HookArm(Pose& pose, Side side, float lift, float bend) {
  const float s = Sign(side);
  pose.Set(UpperArm(side), -20, 0, lift * s);
  // bend comes in positive and is negated because a negative x folds the elbow. Unlike PunchArm,
  // nothing here turns the torso.
  pose.Set(LowerArm(side), -bend, 0, 0);
  pose.Set(Hand(side), 0, 0, 0);
}

void CockArm(Pose& pose, Side side) {
  const float s = Sign(side);
  // The positive pitch takes the elbow behind the body. The hand is not set, so it keeps the angle
  // it had.
  pose.Set(UpperArm(side), 25, 0, 6 * s);
  pose.Set(LowerArm(side), -120, 0, 0);
}

void KickChamber(Pose& pose, Side side, float height) {
  pose.Set(UpperLeg(side), height, 0, 0);
  // With the thigh at -90 the shin ends at -90 + 105 = 15, just behind vertical.
  pose.Set(LowerLeg(side), 105, 0, 0);
  pose.Set(Foot(side), 20, 0, 0);
}

void KickExtend(Pose& pose, Side side, float pitch) {
  pose.Set(UpperLeg(side), pitch, 0, 0);
  pose.Set(LowerLeg(side), 6, 0, 0);
  pose.Set(Foot(side), 15, 0, 0);
}

void BendKnee(Pose& pose, Side side, float bend) {
  // Keeps the thigh's own turn and swing, and splits the bend so the foot stays level: 40 gives
  // -20 + 40 - 20 = 0.
  pose.Set(UpperLeg(side), -bend * 0.5f, pose[UpperLeg(side)].y, pose[UpperLeg(side)].z);
  pose.Set(LowerLeg(side), bend, 0, 0);
  pose.Set(Foot(side), -bend * 0.5f, 0, 0);
}

Pose Crouch(float depth) {
  Pose pose = Stance();
  const float bend = 26 + 60 * depth;
  // Depth 0 reproduces the stance. At depth 1 the front leg still sums to -52 + 86 - 34 = 0, so
  // its sole stays level.
  pose.Set(B::LeftUpperLeg, -22 - 30 * depth, -10, 2);
  pose.Set(B::LeftLowerLeg, bend, 0, 0);
  pose.Set(B::LeftFoot, -4 - 30 * depth, 0, 0);
  pose.Set(B::RightUpperLeg, 14 - 30 * depth, -10, -3);
  pose.Set(B::RightLowerLeg, bend, 0, 0);
  pose.Set(B::RightFoot, -22 - 10 * depth, 0, 0);
  pose.Add(B::Spine, 14 * depth, 0, 0);
  return pose;
}

void Recoil(Pose& pose, float amount, float turn) {
  // Only the tilt scales with amount; turn applies in full even at amount 0. Its shares add up to
  // 1.3, so a turn of 30 leaves the head 39 degrees round.
  pose.Add(B::Spine, -14 * amount, turn * 0.2f, 0);
  pose.Add(B::Chest, -12 * amount, turn * 0.3f, 0);
  pose.Add(B::Neck, -14 * amount, turn * 0.2f, 0);
  pose.Add(B::Head, -22 * amount, turn * 0.6f, -turn * 0.15f);
  // The arms are thrown off the guard.
  pose.Add(B::LeftUpperArm, 30 * amount, 0, 18 * amount);
  pose.Add(B::LeftLowerArm, 50 * amount, 0, 0);
  pose.Add(B::RightUpperArm, 25 * amount, 0, -18 * amount);
  pose.Add(B::RightLowerArm, 45 * amount, 0, 0);
}

void Fold(Pose& pose, float amount) {
  // At amount 1 the three torso and head steps add 26 + 14 + 10 = 50 degrees of forward tilt at
  // the head.
  pose.Add(B::Spine, 26 * amount, 0, 0);
  pose.Add(B::Chest, 14 * amount, 0, 0);
  pose.Add(B::Head, 10 * amount, 0, 0);
  pose.Add(B::LeftUpperArm, -10 * amount, 0, -10 * amount);
  pose.Add(B::RightUpperArm, -20 * amount, 0, 10 * amount);
  pose.Add(B::LeftLowerArm, -15 * amount, 0, 0);
  pose.Add(B::RightLowerArm, -10 * amount, 0, 0);
}

Pose Lying() {
  Pose pose;
  // On the back: the pelvis tipped back a quarter turn; the hips joint rests a hand's width
  // above the road.
  pose.Set(B::Hips, -88, 0, 0);
  pose.Set(B::Spine, -4, 0, 0);
  pose.Set(B::Chest, 2, 0, 0);
  // The chest lies flat at -88 - 4 + 2 = -90; neck and head then add 14 to raise the face a
  // little.
  pose.Set(B::Neck, 8, 0, 0);
  pose.Set(B::Head, 6, 25, 0);
  pose.Set(B::LeftUpperArm, -20, 0, 60);
  pose.Set(B::LeftLowerArm, -30, 0, 0);
  pose.Set(B::RightUpperArm, -10, 0, -75);
  pose.Set(B::RightLowerArm, -15, 0, 0);
  pose.Set(B::LeftUpperLeg, 60, 0, 8);
  pose.Set(B::LeftLowerLeg, 55, 0, 0);
  pose.Set(B::LeftFoot, -30, 0, 0);
  pose.Set(B::RightUpperLeg, 84, 0, -6);
  pose.Set(B::RightLowerLeg, 10, 0, 0);
  pose.Set(B::RightFoot, -50, 0, 0);
  pose.Free(Vec3(0, -0.8f, 0.3f));
  return pose;
}

Pose Flung() {
  Pose pose;
  pose.Set(B::Hips, -62, 0, 0);
  pose.Set(B::Spine, -15, 0, 0);
  pose.Set(B::Chest, -10, 0, 0);
  pose.Set(B::Neck, -10, 0, 0);
  // The backward tilts add up to -62 - 15 - 10 - 10 - 15 = -112, so the head hangs back past
  // horizontal.
  pose.Set(B::Head, -15, 10, 0);
  pose.Set(B::LeftUpperArm, -60, 0, 70);
  pose.Set(B::LeftLowerArm, -40, 0, 0);
  pose.Set(B::RightUpperArm, -80, 0, -60);
  pose.Set(B::RightLowerArm, -30, 0, 0);
  pose.Set(B::LeftUpperLeg, -35, 0, 6);
  pose.Set(B::LeftLowerLeg, 70, 0, 0);
  pose.Set(B::RightUpperLeg, -15, 0, -6);
  pose.Set(B::RightLowerLeg, 40, 0, 0);
  pose.Free(Vec3(0, 0.25f, 0.15f));
  return pose;
}

}  // namespace clipauthor
