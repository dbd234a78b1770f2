// MyAppStart: a second start-up of the ad-mediation service, logging each step: client-side
// callbacks, the advertiser id and plug-in version, the integration check, the user id and the
// start with its own application key. It forwards (and logs) the app's pause state.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace game {

class MyAppStart : public engine::Component {
public:
  COMPONENT_TYPE(MyAppStart)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(appKey); }
  void OnStart() override;
  void OnUpdate() override;  // the app's pause state (the window's focus)

  std::string appKey;  // 8 hexadecimal characters; the build's when empty

private:
  bool _paused = false;  // what the service was told last
};

}  // namespace game
