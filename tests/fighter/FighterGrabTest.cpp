// Grabs: what the grab button reaches, the paired steps on both fighters, the escape (also in
// the very frame it falls due), ground grabs, a victim killed by a step, the third grab in a row,
// the enemy's grab on the player and a blow from a second enemy meanwhile. The clips' events
// are called by hand here (the fixture's controller has no transitions); the level tests play
// them through the fighters' own controller.
#include "CombatFixture.h"

#include "platform/animation/AnimatorOverrideController.h"
#include "platform/input/VirtualControls.h"

#include <functional>
#include <string>

namespace fightertest {
namespace {

using S = AnimStates;

struct GrabTest : CombatFixture {
  VirtualControls controls;

  GrabTest() {
    runtime.Provide(&controls);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
  }
  static std::string Clip(const Fighter& f, const char* slot) {
    const auto& clip = f.animator->Overrides()->Get(slot);
    return clip ? clip->Name() : "";
  }
  // The player at the origin facing +z and a Thug one step ahead facing it, settled.
  std::pair<Fighter, Fighter> Pair(float gap = 1) {
    Fighter p = Player(Vec3(0));
    Fighter e = Enemy(Vec3(0, 0, gap));
    Frames(3);
    return {p, e};
  }
  // The animator's hooks at the end of an action: back to IDLE.
  static void BackToIdle(Fighter& f) {
    if (f.control->_state != S::DEATH) f.control->_state = S::GRAB;  // any state ToIDLE leaves
    f.control->ToIDLE();
  }
  // One whole step: the blow lands, the step ends.
  static void Step(Fighter& grabber) {
    grabber.control->GrabHit();
    grabber.control->GrabReaction();
  }
};

TEST_F(GrabTest, AStandingGrabKneesTwiceThrowsAndLetsGo) {
  auto [p, e] = Pair();
  e.control->_rightHandWeapon = 2;  // a wrench in the victim's hand
  e.control->AlreadyHasWeapon();
  ASSERT_EQ(e.control->_holdedWeaopons.size(), 1u);
  ClearLog();
  p.control->GrabCombo();

  ASSERT_TRUE(p.control->_grabbed);
  EXPECT_EQ(p.control->_state, S::GRAB);
  EXPECT_EQ(e.control->_state, S::GRABBED);
  EXPECT_TRUE(p.control->GetAnimBool("Grab"));
  EXPECT_TRUE(e.control->GetAnimBool("Grab"));
  EXPECT_TRUE(e.control->_iamGrabbed);
  EXPECT_TRUE(e.control->_holdedWeaopons.empty()) << "the victim lets its weapon fall";
  EXPECT_EQ(e.control->_direction, -1) << "the victim faces the grabber";
  EXPECT_EQ(Clip(p, "Attack"), "GrabKnee");
  EXPECT_EQ(Clip(e, "Reaction"), "GrabbedKnee");
  EXPECT_EQ(Clip(p, "GrabIdle"), "GrabHold");
  EXPECT_EQ(Clip(e, "GrabIdle"), "GrabbedHold");

  // Held in front of the grabber, at the set's distance.
  e.root->SetPosition(Vec3(0, 0, 1.4f));
  Frames(2);
  EXPECT_NEAR(e.animator->GetObject().Position().z - p.animator->GetObject().Position().z, 0.7f, 0.02f);

  const char* attacks[] = {"GrabKnee", "GrabKnee", "GrabThrow"};
  const char* reactions[] = {"GrabbedKnee", "GrabbedKnee", "GrabbedThrown"};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    if (step > 0) {
      EXPECT_TRUE(p.control->IsInvoking("Escape")) << "between steps the victim may escape";
      p.control->GrabCombo();
      EXPECT_FALSE(p.control->IsInvoking("Escape"));
    }
    EXPECT_EQ(Clip(p, "Attack"), attacks[step]);
    EXPECT_EQ(Clip(e, "Reaction"), reactions[step]);
    p.control->GrabCombo();  // pressed again while the step plays: nothing
    EXPECT_EQ(p.control->_currentGrab->_comboInd, step);
    const float before = e.control->_currentHealth;
    Step(p);
    EXPECT_FLOAT_EQ(before - e.control->_currentHealth, 4);
  }
  EXPECT_EQ(Logged("sound \"Hurt\""), 2);
  EXPECT_EQ(Logged("sound \"EnemyKO\""), 1) << "the last step";
  EXPECT_EQ(Logged("sound \"HeavyHit\""), 3);
  EXPECT_FALSE(p.control->_grabbed);
  EXPECT_FALSE(p.control->IsInvoking("Escape"));
  EXPECT_EQ(e.control->_state, S::HIT);
  EXPECT_FALSE(p.control->GetAnimBool("Grab"));
  EXPECT_FALSE(e.control->GetAnimBool("Grab"));
  EXPECT_TRUE(p.player->_inactive) << "a moment's pause after a grab";
}

TEST_F(GrabTest, TheGrabButtonSeizesOnlyAFighterItCanReachAndHold) {
  struct Case {
    const char* name;
    std::function<void(Fighter& p, Fighter& e)> arrange;
    bool held;        // the grab holds
    bool emptyGrab;   // the player swings at nothing
    S victimAfter;
  };
  const Case cases[] = {
      {"standing in front", [](Fighter&, Fighter&) {}, true, false, S::GRABBED},
      {"on a crate half a unit up",
       [](Fighter& p, Fighter& e) {
         e.body->SetKinematic(true);
         e.root->SetPosition(Vec3(0, p.root->Position().y + 0.5f, 1));
       },
       false, true, S::IDLE},
      {"already marked as grabbed", [](Fighter&, Fighter& e) { e.control->_iamGrabbed = true; }, false, true, S::IDLE},
      {"striking", [](Fighter&, Fighter& e) { e.control->_state = S::ATTACK; }, false, true, S::ATTACK},
      {"flying from a knock-down", [](Fighter&, Fighter& e) { e.control->_state = S::KNOCKINGDOWN; }, false, false,
       S::KNOCKINGDOWN},
      {"jumping", [](Fighter&, Fighter& e) { e.control->_state = S::JUMP; }, false, false, S::JUMP},
      {"lying", [](Fighter&, Fighter& e) { e.control->_state = S::KNOCKDOWN; }, true, false, S::GRABBED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto [p, e] = Pair();
    c.arrange(p, e);
    Frame();
    p.control->GrabCombo();
    EXPECT_EQ(p.control->_grabbed, c.held);
    EXPECT_EQ(e.control->_state, c.victimAfter);
    const bool swung = p.control->_state == S::IDLE && p.control->_attackLock && Clip(p, "Attack") == "GrabEmpty";
    EXPECT_EQ(swung, c.emptyGrab);
    p.root->SetActive(false);
    e.root->SetActive(false);
  }
}

TEST_F(GrabTest, AnEnemyGrabbingAtNothingDoesNothing) {
  Fighter e = Enemy(Vec3(0));
  Frames(3);
  e.control->GrabCombo();
  EXPECT_EQ(e.control->_state, S::IDLE);
  EXPECT_FALSE(e.control->_attackLock);
  EXPECT_EQ(Clip(e, "Attack"), "");
}

TEST_F(GrabTest, AGuardIsNotSeizedButShovedApartAQuarterSecondLater) {
  auto [p, e] = Pair();
  e.control->Defence(true);
  ClearLog();
  p.control->GrabCombo();
  EXPECT_FALSE(p.control->_grabbed);
  EXPECT_EQ(e.control->_state, S::DEFENCE);
  EXPECT_EQ(Clip(p, "Attack"), "GrabKnee") << "the grab's first move, on a guard";
  Frames(12);
  EXPECT_EQ(e.control->_state, S::DEFENCE);
  Frames(4);
  EXPECT_EQ(e.control->_state, S::HIT) << "the guard is broken";
  EXPECT_FALSE(e.control->GetAnimBool("Defence"));
  EXPECT_EQ(Clip(p, "Attack"), "GrabRelease");
  EXPECT_EQ(Clip(e, "Reaction"), "GrabbedEscape");
  EXPECT_EQ(Logged("sound \"Whoosh\""), 1);
}

// The grab key pressed in the frame in which the victim's escape falls due still wins: the
// controls are read before the frame's timed calls. One frame later the victim is gone.
TEST_F(GrabTest, TheNextStepPressedInTheLastFrameStillHolds) {
  int dueFrame = 0;  // frames after a step's end in which the escape happens
  {
    auto [p, e] = Pair();
    p.control->GrabCombo();
    Step(p);
    while (p.control->IsInvoking("Escape") && dueFrame < 200) {
      Frame();
      ++dueFrame;
    }
    ASSERT_FALSE(p.control->_grabbed);
    EXPECT_EQ(Clip(p, "Attack"), "GrabRelease");
    EXPECT_EQ(Clip(e, "Reaction"), "GrabbedEscape");
    EXPECT_EQ(e.control->_state, S::HIT);
    EXPECT_NEAR(dueFrame / 60.0f, 1.2f, 1.5f / 60) << "after the set's release time";
    p.root->SetActive(false);
    e.root->SetActive(false);
  }
  for (const int pressFrame : {dueFrame, dueFrame + 1}) {
    SCOPED_TRACE(pressFrame);
    auto [p, e] = Pair();
    p.control->GrabCombo();
    Step(p);
    for (int i = 1; i < pressFrame; ++i) Frame();
    controls.Script().PressFor(Key::C);
    Frame();
    const bool inTime = pressFrame == dueFrame;
    EXPECT_EQ(p.control->_grabbed, inTime);
    EXPECT_EQ(e.control->_state, inTime ? S::GRABBED : S::HIT);
    if (inTime) {
      EXPECT_EQ(p.control->_currentGrab->_comboInd, 1);
    }
    p.root->SetActive(false);
    e.root->SetActive(false);
  }
}

TEST_F(GrabTest, AGroundGrabLeavesTheVictimLyingLongerWhenItRunsToTheEnd) {
  for (const bool toTheEnd : {true, false}) {
    SCOPED_TRACE(toTheEnd ? "every step" : "escaped after one");
    auto [p, e] = Pair();
    e.control->_state = S::KNOCKDOWN;
    e.control->SetAnimBool("KnockingDown", true);
    p.control->GrabCombo();
    ASSERT_TRUE(p.control->_groundGrab);
    EXPECT_EQ(Clip(p, "Attack"), "GroundGrabPunch");
    EXPECT_EQ(Clip(e, "Reaction"), "GroundGrabbedHit");
    EXPECT_TRUE(e.control->GetAnimBool("KnockingDown")) << "it stays down";
    Step(p);
    if (toTheEnd) {
      p.control->GrabCombo();
      Step(p);
    } else {
      while (p.control->IsInvoking("Escape")) Frame();  // the victim kicks free
    }
    EXPECT_FALSE(p.control->_grabbed);
    EXPECT_EQ(e.control->_state, S::KNOCKDOWN);
    Frames(48);  // 0.8 s
    EXPECT_EQ(e.control->_state, toTheEnd ? S::KNOCKDOWN : S::STANDINGUP);
    Frames(45);  // 1.55 s
    EXPECT_EQ(e.control->_state, S::STANDINGUP) << "after its whole stand-up time";
    p.root->SetActive(false);
    e.root->SetActive(false);
  }
}

TEST_F(GrabTest, AVictimKilledByAStepIsReleasedAtOnce) {
  auto [p, e] = Pair();
  e.control->_currentHealth = 3;
  p.control->GrabCombo();
  p.control->GrabHit();
  EXPECT_EQ(e.control->_state, S::DEATH);
  EXPECT_EQ(Clip(e, "Die").rfind("Die", 0), 0u) << Clip(e, "Die");
  EXPECT_FALSE(p.control->_grabbed);
  EXPECT_FALSE(e.control->GetAnimBool("Grab"));
  p.control->GrabReaction();  // the clip's end still arrives
  EXPECT_FALSE(p.control->IsInvoking("Escape"));
  EXPECT_EQ(e.control->_state, S::DEATH);
}

TEST_F(GrabTest, TheThirdGrabInARowWithoutAStrikeIsResisted) {
  auto [p, e] = Pair();
  e.enemy->_avoidGrabFreq = -1;  // the first two are never resisted
  for (int grab = 1; grab <= 3; ++grab) {
    SCOPED_TRACE(grab);
    BackToIdle(p);
    BackToIdle(e);
    e.control->_attackLock = false;
    e.root->SetPosition(Vec3(0, 0, 1));
    Frame();
    p.control->GrabCombo();
    if (grab < 3) {
      EXPECT_TRUE(p.control->_grabbed);
      EXPECT_EQ(p.control->_standingGrabCount, grab);
      p.control->Escape();
    } else {
      // The enemy guards or strikes back at once; either way it is not held.
      EXPECT_FALSE(p.control->_grabbed);
      EXPECT_TRUE(e.control->_state == S::DEFENCE || e.control->_state == S::ATTACK)
          << game::AnimStatesName(e.control->_state);
      EXPECT_EQ(p.control->_standingGrabCount, 2);
    }
  }
}

TEST_F(GrabTest, AGrabbedPlayerIsSparedAnotherEnemysBlowAndGuardsItsWayOut) {
  Fighter p = Player(Vec3(0));
  Fighter grabber = Enemy(Vec3(0, 0, 1));
  Fighter other = Enemy(Vec3(0, 0, -1));
  other.control->_direction = 1;  // behind the player, facing its back
  grabber.control->_direction = -1;
  Frames(3);
  grabber.control->GrabCombo();
  ASSERT_TRUE(grabber.control->_grabbed);
  EXPECT_EQ(p.control->_state, S::GRABBED);
  EXPECT_EQ(grabber.control->_standingGrabCount, 0);

  other.control->PunchCombo();
  other.control->Check4Hit();
  EXPECT_FLOAT_EQ(Lost(p), 0);
  EXPECT_EQ(p.control->_state, S::GRABBED);

  Step(grabber);
  EXPECT_FLOAT_EQ(Lost(p), 4);
  // The guard (allowed while held) ends the grab in the grabber's next frame.
  p.control->Defence(true);
  Frame();
  EXPECT_FALSE(grabber.control->_grabbed);
  EXPECT_FALSE(grabber.control->IsInvoking("Escape"));
  EXPECT_EQ(p.control->_state, S::HIT);
  EXPECT_EQ(Clip(p, "Reaction"), "GrabbedEscape");
  EXPECT_EQ(Clip(grabber, "Attack"), "GrabRelease");
}

TEST_F(GrabTest, AFinishingPunchEndsTheGrabWithoutTheReleaseClip) {
  auto [p, e] = Pair();
  p.control->GrabCombo();
  Step(p);
  p.control->PunchCombo();
  EXPECT_EQ(p.control->_state, S::ATTACK);
  Frame();
  EXPECT_FALSE(p.control->_grabbed);
  EXPECT_EQ(e.control->_state, S::HIT);
  EXPECT_NE(Clip(p, "Attack"), "GrabRelease");
  EXPECT_EQ(Clip(e, "Reaction"), "GrabbedEscape");
}

}  // namespace
}  // namespace fightertest
