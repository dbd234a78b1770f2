// FightFraming: the gameplay camera's lens. The rig (CamFollow) places the camera and gives it
// its view angle; this component, on the camera itself, fits the picture to the fight: it
// widens or narrows the field of view and tilts the camera a little about the rig's view so
// that every fighter in the picture shows from its feet (with a strip of ground below them)
// to well above its head, and at least _minViewWidth of the street shows across at the
// target's depth (_closeUpViewWidth while the rig is in its close-up for a grab). So the fight fills the screen instead of a band of empty pavement, and a
// fighter at the near edge of the street keeps its feet in the picture.
#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace game {

class FightFraming : public engine::Component {
public:
  COMPONENT_TYPE(FightFraming)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_footMargin);
    FIELD(_headroom);
    FIELD(_minViewWidth);
    FIELD(_closeUpViewWidth);
    FIELD(_minFieldOfView);
    FIELD(_maxFieldOfView);
    FIELD(_rate);
  }

  // After the rig has moved (the rig's root runs its late step first).
  void OnLateUpdate() override;

  // The lens for the fighters' feet as seen from the rig: the vertical field of view and the
  // camera's pitch below the horizontal, both in degrees. `feet` are world positions;
  // `aspect` is the screen's width over its height.
  struct Lens {
    float fieldOfView = 50;
    float pitch = 6.3f;
  };
  Lens Fit(const engine::Vec3& eye, const engine::Vec3& target, const std::vector<engine::Vec3>& feet,
           float aspect) const;

  float _footMargin = 0.8f;     // ground shown below the lowest feet, in units
  float _headroom = 3.4f;       // height above a fighter's feet kept in view (head, jump, display)
  float _minViewWidth = 21.5f;     // street shown across at the target's depth, in units
  float _closeUpViewWidth = 13;    // the same during the rig's close-up (a grab): the picture closes in
  float _minFieldOfView = 22;   // vertical, degrees
  float _maxFieldOfView = 70;
  float _rate = 2.5f;           // easing toward the fitted lens, per second

private:
  bool _fitted = false;   // the first fit is taken at once, without easing
  bool _closeUp = false;  // the rig asks for its close-up: _closeUpViewWidth holds instead
};

}  // namespace game
