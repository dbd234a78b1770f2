// Particle effects: presets by name, playing, stopping, looping and game-time simulation.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ParticlePreset.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs particle effects in a real scene and checks their state after a known number of frames.
// Make places an effect at (1, 2, 3) inside a construction scope that closes as Make returns, so
// OnEnable finds the preset and flags already set. Frames then steps the runtime at 60 frames per
// game second, and the tests read IsPlaying and Particles between steps. The last test skips the
// frame loop and calls Simulate directly, comparing effects from two separate runtimes.
struct EffectFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};

  ParticleEffect* Make(const std::string& preset, bool playOnEnable = true, bool loop = false) {
    Object* o = scene.CreateObject("Effect");
    o->SetPosition({1, 2, 3});
    Scene::ConstructionScope scope(scene);  // fields first, then OnEnable sees them
    auto* effect = o->AddComponent<ParticleEffect>();
    effect->_preset = preset;
    effect->_playOnEnable = playOnEnable;
    effect->_loop = loop;
    return effect;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(scene, 1.0 / 60);
  }
};

}  // namespace

TEST_F(EffectFixture, EveryPresetPlaysAndEndsWhenNotLooping) {
  const std::vector<std::string> expected = {"HitFlash", "GuardFlash", "DustTakeOff", "DustLand", "PickupSparkle", "PowerUpAura"};
  // Vector equality checks order as well as content, so adding, removing or reordering a preset
  // means changing this list too.
  EXPECT_EQ(ParticlePreset::Names(), expected);
  for (const std::string& name : expected) {
    ParticleEffect* effect = Make(name);
    Frames(3);
    EXPECT_TRUE(effect->IsPlaying()) << name;
    EXPECT_FALSE(effect->Particles().empty()) << name;
    // 240 frames are four game seconds, by which time every listed preset must have ended.
    Frames(4 * 60);
    EXPECT_FALSE(effect->IsPlaying()) << name << " should end on its own";
    EXPECT_TRUE(effect->Particles().empty()) << name;
  }
}

TEST_F(EffectFixture, SimulationFollowsGameTime) {
  ParticleEffect* effect = Make("DustLand");
  Frames(1);
  ASSERT_FALSE(effect->Particles().empty());
  // Dust starts at the object's feet and spreads outward.
  EXPECT_NEAR(effect->Particles()[0].position.y, 2.1f, 0.2f);
  runtime.GetTime().SetTimeScale(0);
  std::vector<Vec3> before;
  for (const Particle& p : effect->Particles()) before.push_back(p.position);
  Frames(30);
  ASSERT_EQ(effect->Particles().size(), before.size()) << "a paused game must freeze its effects";
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(effect->Particles()[i].position, before[i]);
  runtime.GetTime().SetTimeScale(1);
  Frames(10);
  EXPECT_NE(effect->Particles()[0].position, before[0]);
}

TEST_F(EffectFixture, PlayStopLoopAndSwitchingOff) {
  ParticleEffect* idle = Make("PickupSparkle", /*playOnEnable=*/false);
  Frames(30);
  EXPECT_FALSE(idle->IsPlaying());
  EXPECT_TRUE(idle->Particles().empty());

  ParticleEffect* looping = Make("PickupSparkle", true, /*loop=*/true);
  // Five seconds outlast the four in which the first test sees each preset end, so still playing
  // here is down to the loop flag.
  Frames(5 * 60);
  EXPECT_TRUE(looping->IsPlaying());
  EXPECT_FALSE(looping->Particles().empty());
  looping->Stop();
  EXPECT_TRUE(looping->IsPlaying()) << "live particles fade out after Stop";
  Frames(2 * 60);
  EXPECT_FALSE(looping->IsPlaying());

  looping->Play();
  Frames(10);
  EXPECT_FALSE(looping->Particles().empty());
  // Unlike Stop, switching the object off drops the live particles at once: no frame runs before
  // the two checks.
  looping->GetObject().SetActive(false);
  EXPECT_FALSE(looping->IsPlaying());
  EXPECT_TRUE(looping->Particles().empty());
  looping->GetObject().SetActive(true);  // plays again on enable
  Frames(10);
  EXPECT_TRUE(looping->IsPlaying());
}

TEST_F(EffectFixture, UnknownPresetDrawsNothingAndDoesNotCrash) {
  ParticleEffect* effect = Make("NoSuchEffect");
  Frames(10);
  EXPECT_FALSE(effect->IsPlaying());
  EXPECT_EQ(effect->Preset(), nullptr);
}

TEST_F(EffectFixture, SameRunLooksTheSameEachTime) {
  // Auto-play is off so that the explicit Play is the only start, and a single 0.05 s step gives
  // both effects the same history.
  ParticleEffect* effect = Make("HitFlash", false);
  effect->Play();
  effect->Simulate(0.05f);
  std::vector<Vec3> first;
  for (const Particle& p : effect->Particles()) first.push_back(p.position);
  effect->Clear();
  Runtime other;
  Scene otherScene{other};
  Object* o = otherScene.CreateObject("Effect");
  o->SetPosition({1, 2, 3});
  // The twin keeps its default preset, so the match below also relies on that default behaving
  // like HitFlash.
  auto* twin = o->AddComponent<ParticleEffect>();
  twin->_playOnEnable = false;
  twin->Play();
  twin->Simulate(0.05f);
  ASSERT_EQ(twin->Particles().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(twin->Particles()[i].position, first[i]);
}
