// Poses: the brawler's building blocks — the guard stance, punches, kick chambers and
// extensions, recoils and the lying pose — that the clips are keyed from.
//
// Angle conventions (docs/fighters.md): a negative x raises an arm or a leg forward, a
// negative x on a lower arm bends the elbow, a positive x on a lower leg bends the knee, a
// positive x tips the spine, chest or head forward, a positive y turns the torso toward the
// fighter's left (+x, the camera's side in the game), a positive z swings a left limb outward.
#pragma once

#include "ClipSpec.h"

namespace clipauthor {

enum class Side { Left, Right };

// The other side.
Side Other(Side side);
// A side's bones.
AnimationBone UpperArm(Side side);
AnimationBone LowerArm(Side side);
AnimationBone Hand(Side side);
AnimationBone UpperLeg(Side side);
AnimationBone LowerLeg(Side side);
AnimationBone Foot(Side side);
// +1 for left, -1 for right: multiplies z swings and y twists that mirror.
float Sign(Side side);

// Standing on guard: left foot forward, knees soft, fists up by the chin, chin down.
Pose Stance();
// Both fists up by the chin (the stance's arms); `tight` pulls them in to cover the face.
void GuardArms(Pose& pose, float tight = 0);
// One arm straight out in front at `pitch` (-85 about shoulder height, -60 toward the body,
// -110 upward), the torso turned behind it by `turn` degrees.
void PunchArm(Pose& pose, Side side, float pitch, float turn);
// A hooking arm: the elbow up and out to the side, the forearm across the front.
void HookArm(Pose& pose, Side side, float lift, float bend);
// The fist drawn back by the ribs, ready to throw.
void CockArm(Pose& pose, Side side);
// A kicking leg folded: the thigh up to `height` (-90 horizontal), the shin hanging back.
void KickChamber(Pose& pose, Side side, float height);
// A kicking leg out straight at `pitch` (-90 horizontal), the knee almost locked.
void KickExtend(Pose& pose, Side side, float pitch);
// The standing leg's knee bent by `bend` degrees, the foot kept flat.
void BendKnee(Pose& pose, Side side, float bend);
// Knees bent and back upright (a crouch of `depth`, 0..1).
Pose Crouch(float depth);
// Head and torso thrown back and turned by a blow: `amount` 0..1, `turn` degrees toward the
// fighter's left (positive) or right.
void Recoil(Pose& pose, float amount, float turn);
// Bent over around the stomach: `amount` 0..1.
void Fold(Pose& pose, float amount);
// Lying on the back, legs a little bent, arms out; hips on the ground.
Pose Lying();
// Airborne, thrown backwards by a knock-down blow.
Pose Flung();

}  // namespace clipauthor
