// The clip-event relay and the state hooks: what each does to the fighter on the body's parent.
#include "FighterFixture.h"

#include "fighter/AnimationEvents.h"
#include "fighter/FighterStateHooks.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateInfo.h"

using namespace fightertest;
using game::AnimationEvents;

namespace {

// The relay pointer stays null until Spawn runs and then follows the latest spawned fighter, so a
// test must spawn before it sends an event.
struct RelayFixture : FighterFixture {
  AnimationEvents* relay = nullptr;
  Fighter Spawn(bool female) {
    // The base class has to be named here because this Spawn hides the inherited one. The callback
    // captures by reference so that it can read the flag and store the new relay in the fixture.
    return FighterFixture::Spawn(true, Vec3(0), [&](Fighter& f) {
      if (female) f.control->_cinsiyet = game::cinsiyet::Female;
      relay = f.root->FindChild("Body")->AddComponent<AnimationEvents>();
    });
  }
  // Builds an event tagged as carrying a float; the value stays 0 for events sent without a
  // number, such as Drop.
  static AnimationEvent Event(const char* function, float value = 0) {
    AnimationEvent e;
    e.function = function;
    e.argument = AnimationEvent::Argument::Float;
    e.floatValue = value;
    return e;
  }
};

}  // namespace

TEST_F(RelayFixture, FindsItsFighterAndHandlesEveryClipEvent) {
  Fighter f = Spawn(false);
  EXPECT_EQ(relay->_characterControl.Get(), f.control);
  // The link is checked from both ends, relay to fighter and fighter to relay.
  EXPECT_EQ(f.control->_animationEvents.Get(), relay);
  for (const char* name : {"PlaySFX", "AddForce", "AttackLock", "ToIdle", "Check4Hit", "PickWeapon", "ThrowWeapon",
                           "GrabHit", "GrabReaction", "Lifting", "Lifted", "LiftThrowed", "FireGun", "Drop",
                           "ShowHitEffect", "ShowDefendEffect", "ShowDustEffectLand", "ShowDustEffectJump"})
    EXPECT_TRUE(relay->HandlesEvent(name)) << name;
}

TEST_F(RelayFixture, AddForceChangesNothing) {
  Fighter f = Spawn(false);
  // The fighter needs time to settle first: any motion left from spawning would show up as a
  // change across the single frame compared below.
  Frames(20);
  const Vec3 velocity = f.body->Velocity(), position = f.root->Position();
  const AnimStates state = f.control->_state;
  // The event must still be accepted, even though it has no effect.
  EXPECT_TRUE(relay->Receive(Event("AddForce", 50)));
  Frame();
  EXPECT_NEAR(glm::distance(f.body->Velocity(), velocity), 0, 1e-3);
  EXPECT_NEAR(glm::distance(f.root->Position(), position), 0, 1e-3);
  EXPECT_EQ(f.control->_state, state);
}

TEST_F(RelayFixture, HitAndGuardEffectsShowAtTheHeightTheClipGives) {
  Fighter f = Spawn(false);
  Frames(5);
  // The clip's height is an offset from the animated body, and no frame runs between the two
  // events, so this one position serves both checks.
  const Vec3 body = f.animator->GetObject().Position();
  relay->Receive(Event("ShowHitEffect", 1.2f));
  ASSERT_TRUE(f.control->HitEffect);
  EXPECT_NEAR(glm::distance(f.control->HitEffect->Position(), body + Vec3(0, 1.2f, 0)), 0, 1e-4);
  EXPECT_TRUE(f.control->HitEffect->ActiveSelf());
  relay->Receive(Event("ShowDefendEffect", 0.8f));
  EXPECT_NEAR(glm::distance(f.control->DefendEffect->Position(), body + Vec3(0, 0.8f, 0)), 0, 1e-4);
}

TEST_F(RelayFixture, DropPlaysTheVoicedLandingFirstThenTheDrop) {
  Spawn(true);
  // Drops whatever spawning logged, so that only the sounds of this event are counted.
  ClearLog();
  relay->Receive(Event("Drop"));
  const auto lines = log->last_formatted();
  std::vector<std::string> sounds;
  // The search text is 7 characters long, so the name starts at at + 7 and runs to the next quote.
  // With a match at 10 and the closing quote at 22, the length is 22 - 10 - 7 = 5, which gives
  // FLand.
  for (const auto& line : lines)
    if (auto at = line.find("sound \""); at != std::string::npos) sounds.push_back(line.substr(at + 7, line.find('"', at + 7) - at - 7));
  EXPECT_EQ(sounds, (std::vector<std::string>{"FLand", "Drop"}));
}

TEST_F(RelayFixture, ChangeStateLeavesAGrabAloneOnlyWhenAskedTo) {
  Fighter f = Spawn(false);
  struct Case {
    bool checkGrab;
    AnimStates before, after;
  };
  // With the check on, both grab states survive while IDLE still becomes HIT; with it off, even
  // GRABBED is overwritten.
  const Case cases[] = {{true, AnimStates::GRABBED, AnimStates::GRABBED},
                        {true, AnimStates::GRAB, AnimStates::GRAB},
                        {true, AnimStates::IDLE, AnimStates::HIT},
                        {false, AnimStates::GRABBED, AnimStates::HIT}};
  for (const Case& c : cases) {
    game::ChangeState hook;
    hook._checkGrabCondition = c.checkGrab;
    hook._animStates = AnimStates::HIT;
    f.control->_state = c.before;
    // The hook is called directly and no frame runs, so the resulting state comes from the hook
    // alone.
    hook.OnStateEnter(*f.animator, engine::StateInfo{});
    EXPECT_EQ(f.control->_state, c.after) << "check " << c.checkGrab << " from " << game::AnimStatesName(c.before);
  }
}

TEST_F(RelayFixture, IdleHookReturnsTheFighterToIdle) {
  Fighter f = Spawn(false);
  // Starting away from IDLE makes the result prove that the hook changed the state.
  f.control->_state = AnimStates::ATTACK;
  game::StateMachineScr().OnStateEnter(*f.animator, engine::StateInfo{});
  EXPECT_EQ(f.control->_state, AnimStates::IDLE);
}
