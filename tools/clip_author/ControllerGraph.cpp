// The humanoid controller graph. Layer 0 holds locomotion (a blend on "Speed"), the strike,
// reaction and death slots, jumping, the guard, the knock-down cycle, pick-up, lift and the
// power-up; layer 1 carries a lifted object on the arms.
#include "ControllerGraph.h"

#include <string>
#include <vector>

namespace clipauthor {

namespace {

using json = nlohmann::ordered_json;

// The fighter's logic states as the hooks author them (their enumeration values).
enum LogicState {
  kIdle = 0,
  kHit = 3,
  kKnockingDown = 4,
  kKnockDown = 5,
  kStandingUp = 6,
  kAttack = 7,
  kJumpAttack = 8,
  kPick = 9,
  kDefence = 12,
  kDeath = 13,
  kLift = 14,
  kPoweringUp = 15,
};

json Param(const std::string& name, const std::string& type) { return {{"name", name}, {"type", type}}; }
json Param(const std::string& name, const std::string& type, json value) {
  return {{"name", name}, {"type", type}, {"default", std::move(value)}};
}

json Parameters() {
  json list = json::array();
  for (const char* p : {"Speed", "GroundDist", "PickHand"}) list.push_back(Param(p, "float"));
  for (const char* p : {"IdleSpeed", "WalkSpeed", "AttackSpeed", "ReactionSpeed", "DieSpeed", "LiftSpeed"})
    list.push_back(Param(p, "float", 1.0));
  for (const char* p : {"IdleMirror", "WalkMirror", "AttackMirror", "ReactionMirror", "DieMirror", "LiftMirror", "Jump",
                        "JumpAttacking", "KnockingDown", "StandUp", "Death", "Defence", "Grab", "PowerUpMirror"})
    list.push_back(Param(p, "bool"));
  list.push_back(Param("Col2Ground", "bool", true));  // fighters start standing on the street
  for (const char* p : {"Attack", "Reaction", "Die", "Lift", "KnockDown", "PickUp", "PowerUp", "Throw"})
    list.push_back(Param(p, "trigger"));
  return list;
}

json ChangeState(int state, bool checkGrab) {
  return {{"type", "ChangeState"}, {"_animStates", state}, {"_checkGrabCondition", checkGrab}};
}
json Hook(const char* type) { return {{"type", type}}; }

struct StateDef {
  json state;
  json hooks = json::array();
};

// A state played through SetAnimationState: its slot, speed and mirror parameters and trigger
// all take the state's name.
StateDef SlotState(const std::string& name, const std::string& stateName, const std::string& defaultClip) {
  StateDef s;
  s.state = {{"name", stateName},   {"slot", name}, {"clip", ClipPath(defaultClip)}, {"speedParameter", name + "Speed"},
             {"mirrorParameter", name + "Mirror"}};
  return s;
}

StateDef ClipState(const std::string& name, const std::string& clip) {
  StateDef s;
  s.state = {{"name", name}, {"clip", ClipPath(clip)}};
  return s;
}

json When(const std::string& parameter, const std::string& mode) { return {{"parameter", parameter}, {"mode", mode}}; }

json Go(const std::string& from, const std::string& to, json conditions, float duration) {
  json t = {{"from", from}, {"to", to}, {"duration", duration}};
  if (!conditions.empty()) t["conditions"] = std::move(conditions);
  return t;
}
json GoAtEnd(const std::string& from, const std::string& to, json conditions, float duration, float exitTime = 1) {
  json t = Go(from, to, std::move(conditions), duration);
  t["exitTime"] = exitTime;
  return t;
}
json FromAny(const std::string& to, json conditions, float duration, bool toSelf = true) {
  json t = Go("Any State", to, std::move(conditions), duration);
  if (!toSelf) t["canTransitionToSelf"] = false;
  return t;
}

std::vector<StateDef> BaseStates() {
  std::vector<StateDef> states;
  {  // Locomotion: walk backward below 0, idle at 0, walk at 1. The idle hook returns the
     // fighter to IDLE whenever an action's state leads back here.
    StateDef s;
    json motions = json::array();
    motions.push_back({{"threshold", -1}, {"clip", ClipPath("WalkBack")}, {"speedParameter", "WalkSpeed"},
                       {"mirrorParameter", "WalkMirror"}});
    motions.push_back({{"threshold", 0}, {"slot", "Idle"}, {"clip", ClipPath("Idle")}, {"speedParameter", "IdleSpeed"},
                       {"mirrorParameter", "IdleMirror"}});
    motions.push_back({{"threshold", 1}, {"slot", "Walk"}, {"clip", ClipPath("Walk")}, {"speedParameter", "WalkSpeed"},
                       {"mirrorParameter", "WalkMirror"}});
    s.state = {{"name", "Idle"}, {"blend", {{"parameter", "Speed"}, {"motions", motions}}}};
    s.hooks.push_back(Hook("StateMachineScr"));
    states.push_back(s);
  }
  {  // Strikes, dodges, throws and grab steps (a grabber's step keeps GRAB).
    StateDef s = SlotState("Attack", "Attack", "PunchJab");
    s.hooks.push_back(ChangeState(kAttack, true));
    states.push_back(s);
  }
  {  // A jump attack: the same slot, tested every frame while the state lasts.
    StateDef s = SlotState("Attack", "JumpAttack", "JumpKick");
    s.hooks.push_back(ChangeState(kJumpAttack, true));
    states.push_back(s);
  }
  {  // Hit reactions (a grabbed victim's step keeps GRABBED).
    StateDef s = SlotState("Reaction", "Reaction", "HitFaceWeakLeft");
    s.hooks.push_back(ChangeState(kHit, true));
    states.push_back(s);
  }
  {  // Hit while lying: the fighter stays down.
    StateDef s = SlotState("Reaction", "GroundReaction", "HitGround");
    s.hooks.push_back(ChangeState(kKnockDown, true));
    states.push_back(s);
  }
  {  // Holding, or held by, another fighter between grab steps.
    StateDef s;
    s.state = {{"name", "GrabIdle"}, {"slot", "GrabIdle"}, {"clip", ClipPath("GrabHold")}, {"loop", true}};
    states.push_back(s);
  }
  {
    StateDef s = SlotState("Die", "Die", "DieStand");
    s.hooks.push_back(ChangeState(kDeath, false));
    states.push_back(s);
  }
  {
    StateDef s = ClipState("KnockDownFly", "KnockDownFly");
    s.hooks.push_back(ChangeState(kKnockingDown, false));
    states.push_back(s);
  }
  {  // The back meets the road: the lying state's hook lays the fighter down.
    StateDef s = ClipState("KnockDownLand", "KnockDownLand");
    s.hooks.push_back(Hook("KnockDownState"));
    states.push_back(s);
  }
  states.push_back(ClipState("KnockDownLie", "KnockDownLie"));
  {
    StateDef s = ClipState("StandUp", "GetUp");
    s.hooks.push_back(ChangeState(kStandingUp, false));
    states.push_back(s);
  }
  {  // Take-off: the jump hook gives the impulse.
    StateDef s = ClipState("JumpTakeOff", "JumpTakeOff");
    s.hooks.push_back(Hook("JumpState"));
    states.push_back(s);
  }
  states.push_back(ClipState("JumpRise", "JumpRise"));
  states.push_back(ClipState("JumpFall", "JumpFall"));
  {  // Landing ends JUMP and AIR, which the idle hook leaves alone.
    StateDef s = ClipState("JumpLand", "JumpLand");
    s.hooks.push_back(ChangeState(kIdle, false));
    states.push_back(s);
  }
  {
    StateDef s = ClipState("Guard", "GuardHold");
    s.hooks.push_back(ChangeState(kDefence, false));
    states.push_back(s);
  }
  {  // Taking a weapon: which hand reaches out follows "PickHand".
    StateDef s;
    json motions = json::array();
    motions.push_back({{"threshold", -1}, {"clip", ClipPath("PickUpLeft")}});
    motions.push_back({{"threshold", 0}, {"clip", ClipPath("PickUpBoth")}});
    motions.push_back({{"threshold", 1}, {"clip", ClipPath("PickUpRight")}});
    s.state = {{"name", "PickUp"}, {"blend", {{"parameter", "PickHand"}, {"motions", motions}}}, {"loop", false}};
    s.hooks.push_back(ChangeState(kPick, false));
    states.push_back(s);
  }
  {
    StateDef s = SlotState("Lift", "Lift", "Lift");
    s.hooks.push_back(ChangeState(kLift, false));
    states.push_back(s);
  }
  {
    StateDef s;
    s.state = {{"name", "PowerUp"}, {"clip", ClipPath("PowerUp")}, {"mirrorParameter", "PowerUpMirror"}};
    s.hooks.push_back(ChangeState(kPoweringUp, false));
    s.hooks.push_back(Hook("PoweringUpScr"));
    states.push_back(s);
  }
  return states;
}

json BaseTransitions() {
  json t = json::array();
  // Interruptions, most urgent first.
  t.push_back(FromAny("Die", {When("Die", "trigger")}, 0.1f));
  t.push_back(FromAny("KnockDownFly", {When("KnockDown", "trigger")}, 0.05f));
  t.push_back(FromAny("GroundReaction", {When("Reaction", "trigger"), When("KnockingDown", "true")}, 0.05f));
  t.push_back(FromAny("Reaction", {When("Reaction", "trigger")}, 0.05f));
  t.push_back(FromAny("JumpAttack", {When("Attack", "trigger"), When("JumpAttacking", "true")}, 0.05f));
  t.push_back(FromAny("Attack", {When("Attack", "trigger")}, 0.05f));
  t.push_back(FromAny("PickUp", {When("PickUp", "trigger")}, 0.1f));
  t.push_back(FromAny("Lift", {When("Lift", "trigger")}, 0.1f));
  t.push_back(FromAny("PowerUp", {When("PowerUp", "trigger")}, 0.1f));
  t.push_back(FromAny("JumpTakeOff", {When("Jump", "true")}, 0.05f, false));

  t.push_back(Go("Idle", "Guard", {When("Defence", "true")}, 0.08f));
  t.push_back(Go("Idle", "JumpFall", {When("Col2Ground", "false")}, 0.15f));

  t.push_back(GoAtEnd("Attack", "GrabIdle", {When("Grab", "true")}, 0.1f));
  t.push_back(GoAtEnd("Attack", "JumpFall", {When("Col2Ground", "false")}, 0.15f));
  t.push_back(GoAtEnd("Attack", "Idle", json::array(), 0.12f));
  t.push_back(Go("JumpAttack", "JumpLand", {When("Col2Ground", "true")}, 0.05f));
  t.push_back(GoAtEnd("JumpAttack", "JumpFall", json::array(), 0.2f));

  t.push_back(GoAtEnd("Reaction", "GrabIdle", {When("Grab", "true")}, 0.1f));
  t.push_back(Go("Reaction", "Guard", {When("Defence", "true")}, 0.08f));
  t.push_back(GoAtEnd("Reaction", "Idle", json::array(), 0.12f));
  t.push_back(GoAtEnd("GroundReaction", "GrabIdle", {When("Grab", "true")}, 0.1f));
  t.push_back(GoAtEnd("GroundReaction", "KnockDownLie", json::array(), 0.1f));

  t.push_back(Go("GrabIdle", "Guard", {When("Defence", "true")}, 0.08f));
  t.push_back(Go("GrabIdle", "KnockDownLie", {When("Grab", "false"), When("KnockingDown", "true")}, 0.15f));
  t.push_back(Go("GrabIdle", "Idle", {When("Grab", "false")}, 0.15f));

  t.push_back(Go("Die", "Idle", {When("Death", "false")}, 0.2f));  // revived

  // The flight lasts until the ground is touched again (never in its first moments, while the
  // body is still leaving the road).
  t.push_back(GoAtEnd("KnockDownFly", "KnockDownLand", {When("Col2Ground", "true")}, 0.06f, 0.3f));
  t.push_back(Go("KnockDownLand", "StandUp", {When("StandUp", "true")}, 0.15f));
  t.push_back(GoAtEnd("KnockDownLand", "KnockDownLie", json::array(), 0.1f));
  t.push_back(Go("KnockDownLie", "StandUp", {When("StandUp", "true")}, 0.15f));
  t.push_back(GoAtEnd("StandUp", "Idle", json::array(), 0.1f));

  t.push_back(GoAtEnd("JumpTakeOff", "JumpRise", json::array(), 0.05f));
  t.push_back(Go("JumpRise", "JumpLand", {When("Col2Ground", "true")}, 0.05f));
  t.push_back(GoAtEnd("JumpRise", "JumpFall", json::array(), 0.15f));
  t.push_back(Go("JumpFall", "JumpLand", {When("Col2Ground", "true")}, 0.05f));
  t.push_back(GoAtEnd("JumpLand", "Idle", json::array(), 0.1f));

  t.push_back(Go("Guard", "Idle", {When("Defence", "false")}, 0.1f));
  t.push_back(GoAtEnd("PickUp", "Idle", json::array(), 0.1f));
  t.push_back(GoAtEnd("Lift", "Idle", json::array(), 0.1f));
  t.push_back(GoAtEnd("PowerUp", "Idle", json::array(), 0.15f));
  return t;
}

}  // namespace

std::string ClipPath(const std::string& clipName) { return "animation/clips/" + clipName; }

nlohmann::ordered_json HumanoidController() {

  json baseStates = json::array();
  for (auto& s : BaseStates()) {
    if (!s.hooks.empty()) s.state["hooks"] = s.hooks;
    baseStates.push_back(s.state);
  }
  json base = {{"name", "Base"}, {"defaultState", "Idle"}, {"states", baseStates}, {"transitions", BaseTransitions()}};

  // The lift layer: the arms and chest hold a carried object over walking and idling legs.
  json liftState = {{"name", "LiftLayer"}, {"slot", "LiftLayer"}, {"clip", ClipPath("LiftCarry")}, {"loop", true}};
  json lift = {{"name", "Lift"},
               {"weight", 0},
               {"mask", {"Chest", "LeftUpperArm", "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand"}},
               {"states", {liftState}}};

  return {{"parameters", Parameters()}, {"layers", {base, lift}}};
}

}  // namespace clipauthor
