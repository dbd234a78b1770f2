// The virtual controls as the app's service: fed in the input phase, read by a component in the
// frame's per-frame step.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace engine;

namespace {

// Punches whenever Z is pressed, as a fighter's controller would.
class Puncher : public Component {
public:
  COMPONENT_TYPE(Puncher)
  void OnUpdate() override {
    auto* controls = GetRuntime().Service<VirtualControls>();
    _punches += controls->GetKeyDown(Key::Z);
    _walk.push_back(controls->GetAxis("Keyboard Left-Right"));
  }
  int _punches = 0;
  std::vector<float> _walk;
};

}  // namespace

TEST(RuntimeInput, ComponentSeesEachTapOnceAndEventsOfTheInputPhase) {
  Runtime runtime;
  Scene scene{runtime};
  VirtualControls controls;
  runtime.Provide(&controls);
  std::deque<std::vector<InputEvent>> pending;  // events arriving before each frame
  runtime.BeforeFrame = [&] {
    if (!pending.empty()) {
      for (const InputEvent& e : pending.front()) controls.HandleInput(e);
      pending.pop_front();
    }
    controls.BeginFrame();
  };
  auto* puncher = scene.CreateObject("player")->AddComponent<Puncher>();

  const int z = KeyCode(Key::Z);
  pending = {
      {InputEvent::Keyboard(z, true), InputEvent::Keyboard(z, false)},  // a tap between two frames
      {InputEvent::Keyboard(KeyCodes::RightArrow, true)},
      {InputEvent::Keyboard(z, true)},
      {},
      {InputEvent::Keyboard(z, false), InputEvent::Keyboard(KeyCodes::RightArrow, false)},
  };
  for (int i = 0; i < 5; ++i) runtime.Frame(scene, 1.0 / 60);
  EXPECT_EQ(puncher->_punches, 2);
  EXPECT_EQ(puncher->_walk, (std::vector<float>{0, 1, 1, 1, 0}));
}
