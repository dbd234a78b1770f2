// Clips: every clip of the humanoid fighters, defined in code, by family.
#pragma once

#include "ClipSpec.h"

#include <vector>

namespace clipauthor {

using ClipBook = std::vector<ClipSpec>;

void AddLocomotionClips(ClipBook& book);  // idle, walks, jump phases, guard
void AddStrikeClips(ClipBook& book);      // punch and kick combos, rear, jump and ground strikes
void AddReactionClips(ClipBook& book);    // hits, dodges, deaths, knock-down, getting up
void AddActionClips(ClipBook& book);      // pick-up, lift and carry, grab, power-up
void AddGrabClips(ClipBook& book);        // grab steps, holds and escapes of both fighters
void AddWeaponClips(ClipBook& book);      // weapon strikes, the gun's shot, weapon throws

// Every clip, in a fixed order.
ClipBook AllClips();

}  // namespace clipauthor
