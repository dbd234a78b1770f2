// The fighter street with the virtual controls provided and fed by the script, for the
// player-control tests: a frame reads what the script holds in it.
#pragma once

#include "fighter/FighterFixture.h"
#include "platform/input/VirtualControls.h"

#include <vector>

namespace controllertest {

using namespace engine;
using fightertest::Fighter;
using S = game::AnimStates;

struct PlayerControlFixture : fightertest::FighterFixture {
  VirtualControls controls;
  ScriptedInput& script = controls.Script();

  PlayerControlFixture() {
    runtime.Provide(&controls);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
  }

  // The player on the street, settled for a few frames.
  Fighter Player(int direction = 1) {
    Fighter f = Spawn(true);
    Frames(3);
    f.control->_direction = direction;
    return f;
  }
  // One frame in which `keys` go down (and are let go in the next).
  void Tap(const std::vector<Key>& keys) {
    for (Key key : keys) script.PressFor(key);
    Frame();
  }
};

}  // namespace controllertest
