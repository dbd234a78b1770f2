// The state machine: float, bool and trigger conditions, trigger consumption and reset, exit
// times, Any State with and without restarting itself, Play, state hooks and their order.
#include "AnimatorFixture.h"

#include "platform/animation/StateHook.h"
#include "platform/animation/StateHookRegistry.h"

using namespace animtest;

namespace {

// Writes "<label> enter <state>" / "<label> exit <state>" into the fighter root's journal, the
// way game hooks reach the fighter through the animator's object.
class JournalHook : public StateHook {
public:
  STATE_HOOK_TYPE(JournalHook)
  void DescribeFields(FieldVisitor& visitor) override {
    // These names are the keys read from a hook's entry in the controller JSON. A key left out
    // keeps the member's default, as with the idle hook, which sets just its label.
    FIELD(_label);
    FIELD(_checkGrabCondition);
    FIELD(_animStates);
  }
  void OnStateEnter(Animator& animator, const StateInfo& info) override { Note(animator, "enter", info); }
  void OnStateExit(Animator& animator, const StateInfo& info) override { Note(animator, "exit", info); }

private:
  // The animator sits on the body and the journal on its parent, so the animator's object must
  // have a parent with a Journal, as Spawn arranges. A line reads "attack enter Attack #1 grab
  // s7"; the last two parts appear only when their fields are set.
  void Note(Animator& animator, const char* what, const StateInfo& info) {
    ++_calls;  // per instance: a hook shared between animators would count both
    auto* journal = animator.GetObject().Parent()->GetComponent<Journal>();
    journal->lines.push_back(_label + " " + what + " " + std::string(info.name) + " #" + std::to_string(_calls) +
                             (_checkGrabCondition ? " grab" : "") + (_animStates ? " s" + std::to_string(_animStates) : ""));
  }
  std::string _label;
  bool _checkGrabCondition = false;
  int _animStates = 0;
  int _calls = 0;
};
// Makes the name usable as a hook "type" in controller JSON; parsing refuses a type it does not
// know.
REGISTER_STATE_HOOK(JournalHook);

// The Any State transition to Attack leaves canTransitionToSelf at its default, which lets Attack
// restart itself, while Reaction turns it off. The two exit times are fractions of the clip: 1 is
// the end of the 0.5 s attack, 0.5 is half of the 1 s reaction.
const char* kFighterController = R"({
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Col2Ground", "type": "bool", "default": true},
    {"name": "Attack", "type": "trigger"},
    {"name": "Reaction", "type": "trigger"}
  ],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "clips/Idle", "hooks": [{"type": "JournalHook", "_label": "idle"}]},
      {"name": "Walk", "clip": "clips/Walk"},
      {"name": "Air", "clip": "clips/Idle"},
      {"name": "Attack", "clip": "clips/Attack",
       "hooks": [{"type": "JournalHook", "_label": "attack", "_checkGrabCondition": true, "_animStates": 7}]},
      {"name": "Reaction", "clip": "clips/Reaction"}
    ],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.1}]},
      {"from": "Idle", "to": "Air", "conditions": [{"parameter": "Col2Ground", "mode": "false"}]},
      {"from": "Air", "to": "Idle", "conditions": [{"parameter": "Col2Ground", "mode": "true"}]},
      {"from": "Any State", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "trigger"}]},
      {"from": "Any State", "to": "Reaction", "canTransitionToSelf": false,
       "conditions": [{"parameter": "Reaction", "mode": "trigger"}]},
      {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1},
      {"from": "Reaction", "to": "Idle", "exitTime": 0.5}
    ]
  }]
})";

struct Transitions : AnimatorFixture {
  Fighter* f = nullptr;
  Transitions() {
    Clip("Idle", 1, true);
    Clip("Walk", 0.8f, true);
    Clip("Attack", 0.5f, false);
    Clip("Reaction", 1, false);
    f = &Spawn(Controller(kFighterController));
    // Enters the default state, so each test starts in Idle with the idle hook already run once.
    Frame();
  }
  std::string State() const { return std::string(f->animator->CurrentState().name); }
};

}  // namespace

TEST_F(Transitions, FloatAndBoolConditions) {
  struct Step {
    const char* parameter;
    float value;
    const char* expected;
  };
  // The steps build on one another. Speed has to return to 0 before Col2Ground is cleared, because
  // Air can be reached only from Idle.
  const Step steps[] = {{"Speed", 0.05f, "Idle"}, {"Speed", 0.5f, "Walk"}, {"Speed", 0, "Idle"},
                        {"Col2Ground", 0, "Air"}, {"Col2Ground", 1, "Idle"}};
  for (const Step& s : steps) {
    if (std::string(s.parameter) == "Speed") f->animator->SetFloat(s.parameter, s.value);
    else f->animator->SetBool(s.parameter, s.value != 0);
    Frame();
    EXPECT_EQ(State(), s.expected) << s.parameter << " = " << s.value;
  }
}

TEST_F(Transitions, TriggerIsConsumedByTheTransitionAndResetCancelsIt) {
  f->animator->SetTrigger("Attack");
  // Set and reset between two steps, so the step that follows finds no trigger to act on.
  f->animator->ResetTrigger("Attack");
  Frame();
  EXPECT_EQ(State(), "Idle");

  f->animator->SetTrigger("Attack");
  EXPECT_TRUE(f->animator->IsTriggerSet("Attack"));
  Frame();
  EXPECT_EQ(State(), "Attack");
  EXPECT_FALSE(f->animator->IsTriggerSet("Attack"));
  Frames(10);  // consumed: the attack is not restarted every frame
  // The step that enters the state leaves its time at 0, so the ten that follow give 10 / 60 s of
  // a 0.5 s clip, about 0.333. A restart on each frame would hold it at 0.
  EXPECT_NEAR(f->animator->CurrentState().normalizedTime, 10.0 / 60 / 0.5, 1e-3);
}

TEST_F(Transitions, ExitTimeEndsTheStateAfterItsClip) {
  f->animator->SetTrigger("Attack");
  Frame();
  Frames(27);  // 0.45 s of a 0.5 s clip
  EXPECT_EQ(State(), "Attack");
  // 31 frames in all are about 0.517 s, past the clip's end, while the 0.1 s fade back to Idle is
  // still running.
  Frames(4);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(f->animator->IsInTransition());

  // A fractional exit time: the reaction leaves halfway.
  f->animator->SetTrigger("Reaction");
  // One frame takes the transition, even in the middle of the fade to Idle. The other 27 reach
  // 0.45 of the 1 s clip, short of the exit time 0.5, and four more pass it.
  Frames(1 + 27);
  EXPECT_EQ(State(), "Reaction");
  Frames(4);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(Transitions, AnyStateRestartsItselfOnlyWhenAllowed) {
  f->animator->SetTrigger("Attack");
  Frames(10);
  f->animator->SetTrigger("Attack");
  Frame();
  EXPECT_EQ(State(), "Attack");
  EXPECT_NEAR(f->animator->CurrentState().normalizedTime, 0, 1e-6) << "the next blow of a combo starts over";

  f->animator->SetTrigger("Reaction");
  // One frame to enter and nine to play; the step after the second trigger makes the tenth.
  Frames(10);
  f->animator->SetTrigger("Reaction");
  Frame();
  EXPECT_EQ(State(), "Reaction");
  EXPECT_NEAR(f->animator->CurrentState().normalizedTime, 10.0 / 60, 1e-3) << "not restarted: ten steps since it began";
  EXPECT_TRUE(f->animator->IsTriggerSet("Reaction")) << "a trigger no transition took stays set";
}

TEST_F(Transitions, HooksRunExitBeforeEnterWhenTheMoveStarts) {
  // The first step entered the default state.
  std::vector<std::string> expected = {"idle enter Idle #1"};
  EXPECT_EQ(f->journal->lines, expected);

  f->animator->SetTrigger("Attack");
  Frame();
  // #2 because the same hook instance counted the enter at startup. The exit is written before the
  // new state's enter.
  expected.push_back("idle exit Idle #2");
  expected.push_back("attack enter Attack #1 grab s7");  // authored fields read per hook
  EXPECT_EQ(f->journal->lines, expected);

  Frames(31);  // the attack ends; its cross-fade back to idle has just begun
  ASSERT_TRUE(f->animator->IsInTransition());
  expected.push_back("attack exit Attack #2 grab s7");
  expected.push_back("idle enter Idle #3");
  EXPECT_EQ(f->journal->lines, expected);
}

TEST_F(Transitions, EachAnimatorHasItsOwnHooks) {
  Fighter& other = Spawn(Controller(kFighterController));
  Frame();
  ASSERT_EQ(other.journal->lines.size(), 1u);
  // The count starts at 1 here although the first fighter's idle hook has already been called.
  EXPECT_EQ(other.journal->lines[0], "idle enter Idle #1");
}

TEST_F(Transitions, PlayMovesAtTheNextStepAndRunsTheHooks) {
  // Starts halfway through the clip. Nothing changes until the next step, which is why the state
  // is still Idle on the line below.
  f->animator->Play("Attack", 0, 0.5f);
  EXPECT_EQ(State(), "Idle");
  Frame();
  EXPECT_EQ(State(), "Attack");
  // The step that carries out Play also advances the clip: 1/60 s of a 0.5 s clip adds 1/30. A
  // state entered through a transition stays at 0 in its first step.
  EXPECT_NEAR(f->animator->CurrentState().normalizedTime, 0.5 + 1.0 / 30, 1e-3);
  // Play jumps straight to the state without a cross-fade.
  EXPECT_FALSE(f->animator->IsInTransition());
  EXPECT_EQ(f->journal->lines.back(), "attack enter Attack #1 grab s7");

  f->animator->Play("NoSuchState");  // reported, ignored
  Frame();
  EXPECT_EQ(State(), "Attack");
}

TEST_F(Transitions, UnknownParametersAreIgnored) {
  f->animator->SetFloat("Nope", 1);
  f->animator->SetBool("Speed", true);  // a float, not a bool
  f->animator->SetTrigger("Speed");
  // Neither the bool nor the trigger call may write to a float parameter, so Speed keeps its
  // default of 0. Reading an unknown bool gives false.
  EXPECT_EQ(f->animator->GetFloat("Speed"), 0);
  EXPECT_FALSE(f->animator->GetBool("Nope"));
  Frame();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(Transitions, TimeScaleZeroFreezesEverything) {
  Frames(6);
  const float before = f->animator->CurrentState().normalizedTime;
  runtime.GetTime().SetTimeScale(0);
  f->animator->SetTrigger("Attack");
  Frames(30);
  EXPECT_EQ(State(), "Idle");
  // Exact equality is right here, since no time at all may have been added.
  EXPECT_EQ(f->animator->CurrentState().normalizedTime, before);
  // Frozen steps do not consume the trigger, so the first step at normal speed still takes the
  // transition.
  EXPECT_TRUE(f->animator->IsTriggerSet("Attack"));
  runtime.GetTime().SetTimeScale(1);
  Frame();
  EXPECT_EQ(State(), "Attack");
}
