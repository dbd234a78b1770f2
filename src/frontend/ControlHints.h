// ControlHints: a label that shows the controls as they are bound, for the device the player
// used last ("Punch Z  Kick X ..." on the keyboard, "Punch X  Kick Y ..." on a pad, the
// on-screen buttons' names on a touch screen). It follows rebinding and device changes at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/InputBindings.h"
#include "platform/input/VirtualControls.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class ControlHints : public engine::Component {
public:
  COMPONENT_TYPE(ControlHints)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_separator); }

  void OnCreate() override;  // finds the label on this object
  void OnUpdate() override;  // rewrites it when the device or the bindings changed

  // The hint line for a device: each move with its first bound control, then the back key.
  static std::string HintText(const engine::InputBindings& bindings, engine::InputDevice device,
                              const std::string& separator = "   ");
  // What the player reads on the pad: "A", "LB", "LT", "D-pad left", ...
  static std::string PadName(engine::PadControl control);
  // A slot as the screen shows it: the key's or the control's name, "-" when free.
  static std::string SlotName(const engine::InputBindings& bindings, engine::Key action, bool pad, int slot);

  engine::Ref<engine::Text> _text;  // the label on this object
  std::string _separator = "   ";   // between two hints

private:
  std::string _shown;  // the text last written
  // What _shown was made from: the line is made again only when one of them changed.
  engine::InputBindings _shownBindings;
  engine::InputDevice _shownDevice{};
  std::string _shownSeparator;
  bool _hasShown = false;
};

}  // namespace game
