/*
 * Converts Euler angles in degrees to quaternions and back. Both directions assume the order Ry *
 * Rx * Rz, so they must change together.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace engine {

Quat QuatFromEulerDegrees(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

static float Wrap360(float deg) {
  // Gives 0 up to 360: -90 becomes 270, and 359.99995 snaps to 0.
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f - 1e-4f) w = 0;
  return w;
}

Vec3 EulerDegreesFromQuat(const Quat& q) {
  // Decompose R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]
  const float sinX = -m[2][1];
  float x, y, z;
  // Near 90 degrees of pitch, y and z turn about the same axis, so the other branch puts the whole
  // turn in y and sets z to 0.
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace engine
