// ContactLogger: reports every contact its object makes, for the engine's example scene and
// for looking at physics by hand.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class ContactLogger : public Component {
public:
  COMPONENT_TYPE(ContactLogger)
  void DescribeFields(FieldVisitor& visitor) override { FIELD(_minimumSpeed); }

  void OnContactEnter(const Contact& contact) override;
  void OnContactExit(const Contact& contact) override;

  int Enters() const { return _enters; }
  int Exits() const { return _exits; }

  float _minimumSpeed = 0;  // contacts slower than this are counted but not logged

private:
  int _enters = 0;
  int _exits = 0;
};

}  // namespace engine
