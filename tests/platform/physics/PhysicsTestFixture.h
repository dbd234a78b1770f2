// A small street scene for physics tests: a static street, boxes to drop on it, and a component
// that writes down every contact its object receives.
#pragma once

#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// Records the contacts of its object.
class ContactLog : public Component {
public:
  COMPONENT_TYPE(ContactLog)
  struct Entry {
    bool enter;
    std::string other;
    float speed;
    Vec3 normal;
  };
  void OnContactEnter(const Contact& c) override { entries.push_back({true, c.other->Name(), c.relativeSpeed, c.normal}); }
  void OnContactExit(const Contact& c) override { entries.push_back({false, c.other->Name(), c.relativeSpeed, c.normal}); }
  int Count(bool enter) const {
    int n = 0;
    for (const auto& e : entries) n += e.enter == enter;
    return n;
  }
  std::vector<Entry> entries;
};

struct PhysicsFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  PhysicsWorld& world = PhysicsWorld::Of(scene);

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.FixedStep(Time::kFixedDeltaTime);
  }

  // A static slab whose top face is at y = 0, running along z.
  Object* Street() {
    Object* street = scene.CreateObject("Street");
    street->SetLayer(Layers::Environment);
    street->SetPosition(Vec3(0, -0.5f, 0));
    street->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 40));
    return street;
  }

  // A box with a collider, dynamic unless told otherwise.
  Object* Box(const std::string& name, const Vec3& position, bool withRigidbody = true, const Vec3& size = Vec3(1)) {
    Object* box = scene.CreateObject(name);
    box->SetPosition(position);
    box->AddComponent<BoxCollider>()->SetSize(size);
    if (withRigidbody) box->AddComponent<Rigidbody>();
    return box;
  }
};

}  // namespace physics_test
