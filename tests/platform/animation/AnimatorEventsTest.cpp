// Clip events: once per pass at any speed and frame length, across loop wraps, mirrored, at
// the end of a one-shot clip, and never from a state that is fading out.
#include "AnimatorFixture.h"

using namespace animtest;

namespace {

struct PassCase {
  const char* label;
  float speed;     // the state's speed parameter
  bool mirrored;
  double frameTime;
  int frames;      // enough for 2.2 to 2.4 passes, never on a pass boundary
};

class EventPasses : public AnimatorFixture, public ::testing::WithParamInterface<PassCase> {};

const char* kLoopController = R"({
  "parameters": [{"name": "TickSpeed", "type": "float", "default": 1}, {"name": "TickMirror", "type": "bool"}],
  "layers": [{"states": [{"name": "Tick", "clip": "clips/Tick", "speedParameter": "TickSpeed", "mirrorParameter": "TickMirror"}]}]
})";

}  // namespace

TEST_P(EventPasses, EachEventFiresOncePerPassInTimeOrder) {
  const PassCase& c = GetParam();
  auto clip = Clip("Tick", 1, true);
  Event(*clip, 0, "Start");
  Event(*clip, 1, "End");  // authored before Mid: order comes from the times
  Event(*clip, 0.5f, "Mid");
  Fighter& f = Spawn(Controller(kLoopController), {"Start", "Mid", "End"});
  f.animator->SetFloat("TickSpeed", c.speed);
  f.animator->SetBool("TickMirror", c.mirrored);
  Frames(c.frames, c.frameTime);
  const std::vector<std::string> expected = {"Start", "Mid", "End", "Start", "Mid", "End", "Start"};
  EXPECT_EQ(f.events, expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventPasses,
                         ::testing::Values(PassCase{"speed 1", 1, false, 1.0 / 60, 135},
                                           PassCase{"speed 2", 2, false, 1.0 / 60, 68},
                                           PassCase{"long frames skip several events", 1, false, 0.3, 8},
                                           PassCase{"speed 4, each frame crosses a wrap", 4, false, 0.3, 2},
                                           PassCase{"mirrored", 1, true, 1.0 / 60, 135}));

TEST_F(AnimatorFixture, EventsCarryTheirArgument) {
  auto clip = Clip("Hit", 0.5f, false);
  AnimationEvent effect{0.1f, "ShowHitEffect", AnimationEvent::Argument::Float, 1.2f, ""};
  AnimationEvent sound{0.2f, "PlaySFX", AnimationEvent::Argument::String, 0, "Whoosh"};
  AnimationEvent bare{0.3f, "PlaySFX", AnimationEvent::Argument::None, 0, ""};
  clip->AddEvent(effect);
  clip->AddEvent(sound);
  clip->AddEvent(bare);
  Fighter& f = Spawn(Controller(R"({"layers": [{"states": [{"name": "Hit", "clip": "clips/Hit"}]}]})"));
  auto* recorder = f.body->GetComponent<EventRecorder>();
  recorder->ListenFloat("ShowHitEffect");
  recorder->ListenString("PlaySFX");
  Frames(30);
  const std::vector<std::string> expected = {"ShowHitEffect(1.20)", "PlaySFX(Whoosh)", "PlaySFX()"};
  EXPECT_EQ(f.events, expected);
}

TEST_F(AnimatorFixture, OneShotClipFiresItsEndEventOnceAndStaysThere) {
  auto clip = Clip("Punch", 0.5f, false);
  Event(*clip, 0.2f, "Check4Hit");
  Event(*clip, 0.5f, "AttackLock");
  Fighter& f = Spawn(Controller(R"({"layers": [{"states": [{"name": "Punch", "clip": "clips/Punch"}]}]})"),
                     {"Check4Hit", "AttackLock"});
  Frames(120);
  const std::vector<std::string> expected = {"Check4Hit", "AttackLock"};
  EXPECT_EQ(f.events, expected);
  EXPECT_GT(f.animator->CurrentState().normalizedTime, 1.0f);
}

TEST_F(AnimatorFixture, StateFadingOutFiresNothingAndTheNewStateStartsAtItsFirstEvent) {
  auto loop = Clip("Loop", 1, true);
  Event(*loop, 0.9f, "LoopLate");
  auto attack = Clip("Attack", 0.5f, false);
  Event(*attack, 0, "AttackStart");
  Fighter& f = Spawn(Controller(R"({
    "parameters": [{"name": "Attack", "type": "trigger"}],
    "layers": [{"states": [{"name": "Loop", "clip": "clips/Loop"}, {"name": "Attack", "clip": "clips/Attack"}],
                "transitions": [{"from": "Any State", "to": "Attack", "duration": 0.5,
                                 "conditions": [{"parameter": "Attack", "mode": "trigger"}]}]}]
  })"),
                     {"LoopLate", "AttackStart"});
  Frames(45);  // Loop at 0.75
  f.animator->SetTrigger("Attack");
  Frames(24);  // the 0.5 s fade covers Loop's 0.9 event
  EXPECT_TRUE(f.animator->CurrentState().IsName("Attack"));
  const std::vector<std::string> expected = {"AttackStart"};
  EXPECT_EQ(f.events, expected);
}

TEST_F(AnimatorFixture, EventWithoutReceiverIsHarmless) {
  auto clip = Clip("Lonely", 0.2f, true);
  Event(*clip, 0.1f, "Nobody");
  Fighter& f = Spawn(Controller(R"({"layers": [{"states": [{"name": "Lonely", "clip": "clips/Lonely"}]}]})"));
  Frames(60);
  EXPECT_TRUE(f.events.empty());
  EXPECT_TRUE(f.animator->CurrentState().IsName("Lonely"));
}

// The next blow of a combo: the attack slot gets the next clip while the last one still plays,
// and the trigger restarts the state. The old playback must not run the new clip's events
// (its lock release would end the new blow's lock before it began).
TEST_F(AnimatorFixture, ClipSwappedIntoAPlayingStateFiresNoEventsOnTheOldPlayback) {
  auto jab = Clip("Jab", 0.6f, false);
  Event(*jab, 0.3f, "JabLock");
  auto cross = Clip("Cross", 0.6f, false);
  Event(*cross, 0.32f, "CrossLock");  // just after where the jab's playback stands
  Fighter& f = Spawn(Controller(R"({
    "parameters": [{"name": "Attack", "type": "trigger"}],
    "layers": [{"states": [{"name": "Attack", "slot": "Attack", "clip": "clips/Jab"}],
                "transitions": [{"from": "Any State", "to": "Attack", "duration": 0.05, "canTransitionToSelf": true,
                                 "conditions": [{"parameter": "Attack", "mode": "trigger"}]}]}]
  })"),
                     {"JabLock", "CrossLock"});
  Frames(19);  // the jab at 0.317 s, its lock event behind it
  ASSERT_EQ(f.events, std::vector<std::string>{"JabLock"});
  f.animator->SetOverride("Attack", std::shared_ptr<const AnimationClip>(cross));
  f.animator->SetTrigger("Attack");
  Frames(2);
  EXPECT_EQ(f.events, std::vector<std::string>{"JabLock"}) << "the cross's event fired on the jab's playback";
  Frames(25);
  EXPECT_EQ(f.events, (std::vector<std::string>{"JabLock", "CrossLock"}));
}
