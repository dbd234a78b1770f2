// ApiIntegration: connects the install-attribution service when the app starts and each time
// it comes back to the foreground (the window gets the focus again). Its object survives scene
// changes; the splash holds it, so there is one per run.
#pragma once

#include "platform/core/Component.h"

#include <string>

namespace game {

class ApiIntegration : public engine::Component {
public:
  COMPONENT_TYPE(ApiIntegration)
  void OnCreate() override;  // survives scene loads, connects
  void OnUpdate() override;  // a return to the foreground connects again

  // Sends the two sample events "name" and "nameWithValue" (value "1"), for a scene binding.
  void Call();

  static inline std::string apiKey;  // the attribution key, shared by all; the build's when empty

private:
  void Connect();
  void MethodWithCustomEvent();

  bool _focused = true;  // the window's focus last frame
};

}  // namespace game
