// OpacityGroup: fades and locks a whole branch of the user interface. Alpha multiplies down the
// tree; a group that is not interactable, or does not block input, passes that on to everything
// below it.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class OpacityGroup : public Component {
public:
  COMPONENT_TYPE(OpacityGroup)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_alpha);
    FIELD(_interactable);
    FIELD(_blocksInput);
  }

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksInput() const { return _blocksInput; }
  void SetBlocksInput(bool blocks) { _blocksInput = blocks; }

private:
  float _alpha = 1;           // multiplies the alpha of everything below
  bool _interactable = true;  // false: buttons below cannot be pressed or focused
  bool _blocksInput = true;   // false: pointers pass through everything below
};

}  // namespace engine
