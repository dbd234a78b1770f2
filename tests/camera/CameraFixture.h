// A camera rig in a bare scene (follow on the root, shake on its child) and a target to follow,
// stepped with a fixed frame time that binary floats hold exactly.
#pragma once

#include "camera/CamFollow.h"
#include "camera/CamShake.h"
#include "camera/CamSlowMotionDelay.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

struct CameraFixture : ::testing::Test {
  static constexpr double kDt = 1.0 / 64;

  engine::Runtime runtime;
  engine::Scene scene{runtime};
  engine::Object* rig = nullptr;
  engine::Object* shaker = nullptr;
  engine::Object* target = nullptr;
  game::CamFollow* follow = nullptr;
  game::CamShake* shake = nullptr;
  game::CamSlowMotionDelay* slowMotion = nullptr;

  CameraFixture() {
    rig = scene.CreateObject("Rig");
    shaker = scene.CreateObject("Shaker", rig);
    target = scene.CreateObject("Player");
    follow = rig->AddComponent<game::CamFollow>();
    slowMotion = rig->AddComponent<game::CamSlowMotionDelay>();
    shake = shaker->AddComponent<game::CamShake>();
  }

  void Frame() { runtime.Frame(scene, kDt); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  engine::Time& Clock() { return runtime.GetTime(); }
};
