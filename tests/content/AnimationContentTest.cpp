// The fighters' animation content against what the fighter code expects of it: the humanoid
// controller's parameters, slots, states and hooks, the events the clips fire, the strikes'
// impact and lock events and reach, and loops that close.
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateHookRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/rig/FighterLooks.h"
#include "platform/render/rig/HumanoidBody.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Root of the resource paths used below: "animation/clips/Walk" stands for
// animation/clips/Walk.json under this folder.
const fs::path kContent = fs::path(CITRUS_CONTENT_DIR);
const std::string kController = "animation/Humanoid.controller";
using Kind = AnimatorController::ParameterType;

// --- what the fighter code uses, by name ------------------------------------------------------

const std::vector<std::pair<std::string, Kind>> kParameters = {
    {"Speed", Kind::Float},         {"GroundDist", Kind::Float},     {"IdleSpeed", Kind::Float},
    {"WalkSpeed", Kind::Float},     {"AttackSpeed", Kind::Float},    {"ReactionSpeed", Kind::Float},
    {"DieSpeed", Kind::Float},      {"LiftSpeed", Kind::Float},      {"PickHand", Kind::Float},
    {"IdleMirror", Kind::Bool},     {"WalkMirror", Kind::Bool},      {"AttackMirror", Kind::Bool},
    {"ReactionMirror", Kind::Bool}, {"DieMirror", Kind::Bool},       {"LiftMirror", Kind::Bool},
    {"Jump", Kind::Bool},           {"JumpAttacking", Kind::Bool},   {"Col2Ground", Kind::Bool},
    {"KnockingDown", Kind::Bool},   {"StandUp", Kind::Bool},         {"Death", Kind::Bool},
    {"Defence", Kind::Bool},        {"Grab", Kind::Bool},            {"PowerUpMirror", Kind::Bool},
    {"Attack", Kind::Trigger},      {"Reaction", Kind::Trigger},     {"Die", Kind::Trigger},
    {"Lift", Kind::Trigger},        {"KnockDown", Kind::Trigger},    {"PickUp", Kind::Trigger},
    {"PowerUp", Kind::Trigger},     {"Throw", Kind::Trigger},
};
// A slot is a named place in a state's motion. It plays its default clip until SetOverride puts
// another clip in it under the same name.
const std::vector<std::string> kSlots = {"Idle", "Walk", "Attack", "Reaction", "Die", "Lift", "LiftLayer", "GrabIdle"};
// Played through SetAnimationState: slot, name + "Speed", name + "Mirror" and the trigger.
const std::vector<std::string> kPlayedStates = {"Attack", "Reaction", "Die", "Lift"};
// The relay's functions: what a clip may call.
const std::set<std::string> kEvents = {"PlaySFX",      "AddForce", "AttackLock", "ToIdle",        "Check4Hit",
                                       "PickWeapon",   "ThrowWeapon", "GrabHit", "GrabReaction",  "Lifting",
                                       "Lifted",       "LiftThrowed", "FireGun", "Drop",          "ShowHitEffect",
                                       "ShowDefendEffect", "ShowDustEffectLand", "ShowDustEffectJump"};
// Hook types and the states that must carry them.
const std::map<std::string, std::string> kHookStates = {{"StateMachineScr", "Idle"},
                                                        {"JumpState", "JumpTakeOff"},
                                                        {"KnockDownState", "KnockDownLand"},
                                                        {"PoweringUpScr", "PowerUp"}};

// Strikes: combos, rear, ground. `reach` > 0: a fist or foot this far ahead of the body at the
// impact; < 0: this far behind it (rear strikes).
struct Strike {
  // Bare name without folder or extension; ClipPath adds the folder.
  const char* clip;
  float reach;
};
// Used by two tests: one checks the events of these clips, the other poses a body at the Check4Hit
// time and measures the reach. A new strike therefore needs exactly one Check4Hit and one
// AttackLock, as well as a reach whose sign matches its direction.
const std::vector<Strike> kStrikes = {
    {"PunchJab", 0.45f},      {"PunchCross", 0.45f},    {"PunchUppercut", 0.3f},   {"PunchHookLeft", 0.45f},
    {"PunchHookRight", 0.45f}, {"PunchHaymaker", 0.45f}, {"PunchBodyJab", 0.4f},    {"PunchBodyHook", 0.45f},
    {"PunchHammer", 0.4f},    {"KickFront", 0.6f},      {"KickRoundhouse", 0.6f},  {"KickSide", 0.6f},
    {"KickLow", 0.5f},        {"KickKnee", 0.35f},      {"KickPush", 0.6f},        {"KickLowLead", 0.45f},
    {"KickMiddle", 0.6f},     {"KickHigh", 0.6f},       {"GroundPunch", 0.35f},    {"GroundKick", 0.3f},
    {"PunchBackElbow", -0.2f}, {"KickBack", -0.35f},
};
// Kept apart from kStrikes because these clips must not fire Check4Hit, so they have no impact
// time at which a reach could be measured.
const std::vector<std::string> kJumpStrikes = {"JumpPunch", "JumpKick"};
// The reaction set's eighteen lists, in order, with the clip each starts with.
const std::vector<std::pair<std::string, std::string>> kReactionLists = {
    {"_leftFaceWeak", "HitFaceWeakLeft"},   {"_rightFaceWeak", "HitFaceWeakRight"},
    {"_leftFaceHeavy", "HitFaceHeavyLeft"}, {"_rightFaceHeavy", "HitFaceHeavyRight"},
    {"_leftBodyWeak", "HitBodyWeakLeft"},   {"_rightBodyWeak", "HitBodyWeakRight"},
    {"_leftBodyHeavy", "HitBodyHeavyLeft"}, {"_rightBodyHeavy", "HitBodyHeavyRight"},
    {"_leftLegWeak", "HitLegWeakLeft"},     {"_rightLegWeak", "HitLegWeakRight"},
    {"_leftLegHeavy", "HitLegHeavyLeft"},   {"_rightLegHeavy", "HitLegHeavyRight"},
    {"_ground", "HitGround"},               {"_leftFaceEskiv", "DodgeLeft"},
    {"_rightFaceEskiv", "DodgeRight"},      {"_diesGround", "DieGround"},
    {"_diesStandingUp", "DieStandingUp"},   {"_diesStand", "DieStand"},
};
// The rest of the library the fighters and the controller need.
const std::vector<std::string> kOtherClips = {"Idle", "Walk", "WalkBack", "JumpTakeOff", "JumpRise", "JumpFall", "JumpLand",
                                              "GuardHold", "GuardHit", "KnockDownFly", "KnockDownLand", "KnockDownLie",
                                              "GetUp"};

std::string ClipPath(const std::string& name) { return "animation/clips/" + name; }

// A file that can't be opened gives the parser empty input, which throws just as malformed JSON
// does. The calling test then fails and never works on an empty value.
nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

// Googletest builds a new fixture for each test, so clips and controllers loaded by one test are
// not carried over to the next.
class AnimationContent : public ::testing::Test {
protected:
  Resources resources{kContent};
  // Built from resources, so it must stay declared after it: members are initialized in the order
  // of declaration.
  AnimationAssets assets{resources};

  std::shared_ptr<const AnimationClip> Clip(const std::string& name) { return assets.Clip(ClipPath(name)); }
  static int Count(const AnimationClip& clip, const std::string& function) {
    return int(std::count_if(clip.Events().begin(), clip.Events().end(),
                             [&](const AnimationEvent& e) { return e.function == function; }));
  }
  // Time in seconds of the first event with this name, or -1 if the clip has none. The -1 fails
  // the lower bound on a strike's impact time, so a missing Check4Hit can't pass as an early one.
  static float TimeOf(const AnimationClip& clip, const std::string& function) {
    for (const auto& e : clip.Events())
      if (e.function == function) return e.time;
    return -1;
  }
};

}  // namespace

TEST_F(AnimationContent, ControllerHasEveryParameterSlotAndPlayedStateTheFighterUses) {
  auto controller = assets.Controller(kController);
  for (const auto& [name, kind] : kParameters) {
    const int p = controller->FindParameter(name);
    // Stops the test here, because a missing parameter gives a negative number that the next line
    // would use as an index.
    ASSERT_GE(p, 0) << name;
    EXPECT_EQ(controller->Parameters()[p].type, kind) << name;
  }
  for (const auto& slot : kSlots) EXPECT_GE(controller->FindSlot(slot), 0) << slot;
  EXPECT_TRUE(controller->Parameters()[controller->FindParameter("Col2Ground")].defaultBool) << "fighters start grounded";

  const auto& base = controller->Layers()[0];
  for (const auto& name : kPlayedStates) {
    const int s = controller->FindState(0, name);
    ASSERT_GE(s, 0) << name;
    const auto& state = base.states[s];
    ASSERT_EQ(state.motions.size(), 1u) << name;
    // State and slot share one name, so an override set on "Attack" is what the Attack state
    // plays.
    EXPECT_EQ(state.motions[0].slot, controller->FindSlot(name)) << name;
    EXPECT_TRUE(state.motions[0].clip) << name << " has a default clip";
    // Both sides are indices. The loop at the top has already proved that these parameters exist;
    // without it, two failed lookups could compare equal and pass. For "Attack" the names looked
    // up are "AttackSpeed" and "AttackMirror".
    EXPECT_EQ(state.speedParameter, controller->FindParameter(name + "Speed")) << name;
    EXPECT_EQ(state.mirrorParameter, controller->FindParameter(name + "Mirror")) << name;
    // Some Any State transition starts it on its trigger.
    bool started = false;
    // The Any State list holds indices into the layer's transitions. One transition that leads to
    // this state and has the trigger among its conditions is enough; it may carry further
    // conditions.
    for (int t : base.anyStateTransitions)
      for (const auto& c : base.transitions[t].conditions)
        started = started || (base.transitions[t].to == s && c.parameter == controller->FindParameter(name));
    EXPECT_TRUE(started) << name << " is started by its trigger";
  }
  // Every placeholder slot is filled by a default clip wherever it is used.
  for (const auto& layer : controller->Layers())
    for (const auto& state : layer.states)
      for (const auto& motion : state.motions) EXPECT_TRUE(motion.clip) << state.name << " plays nothing by default";
}

TEST_F(AnimationContent, LocomotionBlendsIdleWalkAndWalkBackOnSpeed) {
  auto controller = assets.Controller(kController);
  const auto& base = controller->Layers()[0];
  const auto& idle = base.states[base.defaultState];
  EXPECT_EQ(idle.name, "Idle");
  // Speed picks the place among the three thresholds below: -1 walks back, 0 stands and 1 walks,
  // so a Speed of -0.5 lies between WalkBack and Idle.
  ASSERT_EQ(idle.blendParameter, controller->FindParameter("Speed"));
  ASSERT_EQ(idle.motions.size(), 3u);
  EXPECT_EQ(idle.motions[0].threshold, -1);
  // Compares pointers, not contents: the controller must hold the very clip object that the asset
  // cache returns for this path.
  EXPECT_EQ(idle.motions[0].clip, Clip("WalkBack"));
  EXPECT_EQ(idle.motions[1].threshold, 0);
  EXPECT_EQ(idle.motions[1].slot, controller->FindSlot("Idle"));
  EXPECT_EQ(idle.motions[1].speedParameter, controller->FindParameter("IdleSpeed"));
  EXPECT_EQ(idle.motions[1].mirrorParameter, controller->FindParameter("IdleMirror"));
  EXPECT_EQ(idle.motions[2].threshold, 1);
  EXPECT_EQ(idle.motions[2].slot, controller->FindSlot("Walk"));
  EXPECT_EQ(idle.motions[2].speedParameter, controller->FindParameter("WalkSpeed"));
  EXPECT_EQ(idle.motions[2].mirrorParameter, controller->FindParameter("WalkMirror"));
}

TEST_F(AnimationContent, LiftLayerIsLayerOneOnTheArmsAndChestAndStartsOff) {
  auto controller = assets.Controller(kController);
  ASSERT_GE(controller->Layers().size(), 2u);
  const auto& lift = controller->Layers()[1];
  // At weight 0 the layer adds nothing to the pose, so the base layer alone shows until the weight
  // is raised.
  EXPECT_EQ(lift.weight, 0);
  for (int b = 0; b < AnimationBones::kCount; ++b) {
    const std::string name = AnimationBones::Name(b);
    const bool arm = name.find("Arm") != std::string::npos || name.find("Hand") != std::string::npos || name == "Chest";
    // Checks the mask both ways: arms, hands and chest must be in it, and all other bones must be
    // out, so that a lift leaves the legs to the base layer.
    EXPECT_EQ(lift.mask[b], arm) << name;
  }
  // Not the base layer's "Lift" slot: the two are filled separately, so an override on one leaves
  // the other as it was.
  EXPECT_EQ(lift.states[lift.defaultState].motions[0].slot, controller->FindSlot("LiftLayer"));
}

TEST_F(AnimationContent, HooksNameRegisteredTypesWithTheirFieldsOnTheExpectedStates) {
  const auto controller = assets.Controller(kController);
  const auto& base = controller->Layers()[0];
  for (const auto& [type, stateName] : kHookStates) {
    const int s = controller->FindState(0, stateName);
    ASSERT_GE(s, 0) << stateName;
    const auto& hooks = base.states[s].hooks;
    // Other hooks may sit on the same state; the test asks only that the expected type is among
    // them.
    EXPECT_TRUE(std::any_of(hooks.begin(), hooks.end(), [&](const auto& h) { return h.type == type; }))
        << stateName << " carries " << type;
  }
  // Attack, reaction and grab-idle states may run while a grab goes on: their ChangeState
  // hooks must leave a grab alone.
  for (const char* name : {"Attack", "JumpAttack", "Reaction", "GroundReaction"}) {
    const auto& hooks = base.states[controller->FindState(0, name)].hooks;
    // Exactly one hook, since the lines below look at the first alone; a second ChangeState could
    // otherwise ignore a grab unnoticed.
    ASSERT_EQ(hooks.size(), 1u) << name;
    EXPECT_EQ(hooks[0].type, "ChangeState");
    // A missing field reads as false and fails, so the flag must be written out in the controller.
    EXPECT_TRUE(hooks[0].fields.value("_checkGrabCondition", false)) << name;
  }
  // The landing ends JUMP (which the idle hook ignores).
  const auto& land = base.states[controller->FindState(0, "JumpLand")].hooks;
  ASSERT_EQ(land.size(), 1u);
  // The fallback is -1 because 0 is the value looked for: a missing field must not pass as 0.
  EXPECT_EQ(land[0].fields.value("_animStates", -1), 0);
}

// Gathers paths from two sides, the clip files on disk and the references in the other content,
// and then loads them all. A reference to a clip that doesn't exist gets into the set too and
// fails on loading.
TEST_F(AnimationContent, EveryClipTheControllerOrTheFightersReferenceLoads) {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "animation/clips"))
    if (entry.path().extension() == ".json") paths.insert(ClipPath(entry.path().stem().string()));
  // Fighter content names clips by resource path anywhere in its records.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    // rfind with position 0 looks only at the start of the string, so text that merely mentions
    // the folder further on is not taken for a path.
    if (j.is_string() && j.get<std::string>().rfind("animation/clips/", 0) == 0) paths.insert(j.get<std::string>());
    if (j.is_structured())
      for (const auto& e : j) collect(e);
  };
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    // First folder below the content root: "fighters" for fighters/EnemyThug.json. The animation
    // and sounds folders are left out of the search; the clips themselves were added by the loop
    // above.
    const std::string top = fs::relative(entry.path(), kContent).begin()->string();
    if (entry.path().extension() == ".json" && top != "animation" && top != "sounds") collect(ReadJson(entry.path()));
  }
  // EXPECT rather than ASSERT, so one run reports all the clips that fail to load and not just the
  // first.
  for (const auto& path : paths) EXPECT_NO_THROW(assets.Clip(path)) << path;
  EXPECT_NO_THROW(assets.Controller(kController));

  // A name counts as present if it has a file or if content refers to it. In the second case the
  // loading loop above has already failed if the file is missing, so together the checks prove
  // that the clip is there.
  for (const auto& [list, clip] : kReactionLists) EXPECT_TRUE(paths.count(ClipPath(clip))) << list << ": " << clip;
  for (const auto& clip : kOtherClips) EXPECT_TRUE(paths.count(ClipPath(clip))) << clip;
}

// An event reaches the fighter by its function name, so a misspelt one would find nothing to call.
// The match is exact, and a function added to the relay must be added to kEvents before a clip may
// use it.
TEST_F(AnimationContent, ClipsCallOnlyTheRelaysFunctions) {
  for (const auto& entry : fs::directory_iterator(kContent / "animation/clips")) {
    auto clip = Clip(entry.path().stem().string());
    for (const auto& e : clip->Events()) {
      EXPECT_TRUE(kEvents.count(e.function)) << clip->Name() << " calls " << e.function;
      if (e.function == "PlaySFX") {
        EXPECT_FALSE(e.stringValue.empty()) << clip->Name() << " plays no sound name";
      }
    }
  }
}

TEST_F(AnimationContent, StrikesHitOnceAfterAWindUpAndUnlockAfterTheImpact) {
  for (const auto& strike : kStrikes) {
    auto clip = Clip(strike.clip);
    // Exactly one, because a second Check4Hit would test the same blow twice.
    EXPECT_EQ(Count(*clip, "Check4Hit"), 1) << strike.clip;
    EXPECT_EQ(Count(*clip, "AttackLock"), 1) << strike.clip;
    const float impact = TimeOf(*clip, "Check4Hit"), lock = TimeOf(*clip, "AttackLock");
    // 0.15 s is nine frames at 60 per second. An impact at 0.25 s with the lock event at 0.5 s in
    // a clip of 0.7 s passes all three time checks.
    EXPECT_GE(impact, 0.15f) << strike.clip << ": the wind-up must read";
    EXPECT_GT(lock, impact) << strike.clip;
    EXPECT_LT(lock, clip->Length()) << strike.clip << ": the lock ends before the clip does";
  }
  for (const char* name : {"GrabKnee", "GrabThrow", "GroundGrabPunch"}) {  // grab steps
    auto clip = Clip(name);
    EXPECT_EQ(Count(*clip, "GrabHit"), 1) << name;
    EXPECT_EQ(Count(*clip, "GrabReaction"), 1) << name;
    // The blow has to land before the event that ends the step.
    EXPECT_LT(TimeOf(*clip, "GrabHit"), TimeOf(*clip, "GrabReaction")) << name;
  }
  for (const auto& name : kJumpStrikes) {
    auto clip = Clip(name);
    EXPECT_EQ(Count(*clip, "Check4Hit"), 0) << name << " is hit-tested every frame instead";
    EXPECT_EQ(Count(*clip, "AttackLock"), 1) << name;
  }
}

// Every grab set: at least one step, each pairing the grabber's clip with a victim's clip of
// the same length (both fighters play the step in step, so they end together) and firing the
// step's blow and end; an escape with both clips.
TEST_F(AnimationContent, GrabStepsPairClipsOfOneLengthAndEveryGrabCanBeEscaped) {
  // Counts the grab sets found, so that the test can't pass by skipping every file, for example
  // after the field was renamed.
  int sets = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "sets")) {
    std::ifstream in(entry.path());
    const nlohmann::json set = nlohmann::json::parse(in);
    // The folder holds other sets as well; having this field is what marks a grab set.
    if (!set.contains("_grabbCombos")) continue;
    ++sets;
    const std::string name = entry.path().stem().string();
    ASSERT_FALSE(set["_grabbCombos"].empty()) << name;
    for (const auto& step : set["_grabbCombos"]) {
      // The sets store full resource paths, so they go straight to assets.Clip; the fixture's own
      // Clip would put the folder in front a second time.
      auto attack = assets.Clip(step.at("Attack").get<std::string>());
      auto reaction = assets.Clip(step.at("Reaction").get<std::string>());
      EXPECT_NEAR(attack->Length(), reaction->Length(), 1e-4f) << name << ": " << attack->Name();
      EXPECT_EQ(Count(*attack, "GrabHit"), 1) << name << ": " << attack->Name();
      EXPECT_EQ(Count(*attack, "GrabReaction"), 1) << name << ": " << attack->Name();
      // The hold clips are optional: a missing or empty entry is skipped. One that is given must
      // loop, since a hold has no fixed length.
      for (const char* hold : {"AttackIdle", "ReactionIdle"})
        if (!step.value(hold, std::string()).empty()) {
          EXPECT_TRUE(assets.Clip(step[hold].get<std::string>())->Loop()) << name << ": " << hold;
        }
    }
    EXPECT_NO_THROW(assets.Clip(set["_escape"].at("Attack").get<std::string>())) << name;
    EXPECT_NO_THROW(assets.Clip(set["_escape"].at("Reaction").get<std::string>())) << name;
  }
  EXPECT_GE(sets, 2) << "a standing and a ground grab";
}

TEST_F(AnimationContent, AtTheImpactTheFistOrFootIsWhereTheHitBoxIs) {
  Runtime runtime;
  runtime.Provide<AnimationAssets>(&assets);
  Scene scene(runtime);
  Object* body = scene.CreateObject("Body");
  Animator* animator = nullptr;
  {
    Scene::ConstructionScope scope(scene);
    body->AddComponent<HumanoidBody>()->_look = *FighterLooks::Find("Hero");
    animator = body->AddComponent<Animator>();
  }
  // Keeps the clip's own travel from moving the body, so bone positions for all strikes are
  // measured from the same place.
  animator->SetApplyRootMotionToBody(false);
  for (const auto& strike : kStrikes) {
    const std::string path = ClipPath(strike.clip);
    // The smallest controller that can play the clip: one layer with one state "S". No transition
    // or blend can alter the pose being measured.
    nlohmann::json json = {{"layers", {{{"states", {{{"name", "S"}, {"clip", path}}}}}}}};
    animator->SetController(AnimatorController::FromJson(json, strike.clip, [&](const std::string& p) { return assets.Clip(p); }));
    auto clip = Clip(strike.clip);
    // Play takes the start as a fraction of the clip, hence the division: an impact at 0.3 s in a
    // clip of 0.6 s starts at 0.5.
    animator->Play("S", 0, TimeOf(*clip, "Check4Hit") / clip->Length());
    // A millionth of a second is enough to have the bones posed without moving noticeably past the
    // impact.
    animator->Advance(1e-6f);
    // Both start values lie far outside any real reach, so the first bone measured replaces them.
    float ahead = -10, behind = 10;
    for (HumanoidBone bone : {HumanoidBone::LeftHand, HumanoidBone::RightHand, HumanoidBone::LeftLowerArm,
                              HumanoidBone::RightLowerArm, HumanoidBone::LeftFoot, HumanoidBone::RightFoot}) {
      const float z = HumanoidBones::Find(*body, bone)->Position().z;
      ahead = std::max(ahead, z);
      behind = std::min(behind, z);
    }
    // The sign of reach picks the direction. For 0.45 the foremost bone must be at z 0.45 or more;
    // for -0.35 the rearmost must be at -0.35 or less, so -0.4 passes and -0.3 fails.
    if (strike.reach > 0) {
      EXPECT_GE(ahead, strike.reach) << strike.clip << " reaches forward";
    } else {
      EXPECT_LE(behind, strike.reach) << strike.clip << " reaches behind";
    }
  }
}

TEST_F(AnimationContent, LoopsCloseOnTheirFirstKey) {
  int loops = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "animation/clips")) {
    auto clip = Clip(entry.path().stem().string());
    if (!clip->Loop()) continue;
    ++loops;
    const float end = clip->Length();
    for (int b = 0; b < AnimationBones::kCount; ++b) {
      // A bone without rotation keys has no first and last key to compare.
      if (!clip->HasRotation(b)) continue;
      // A quaternion and its negative are the same rotation, so the sign of the dot product is
      // dropped. The limit of 0.99999 allows about half a degree between the two ends.
      const float d = std::abs(glm::dot(clip->SampleRotation(b, 0), clip->SampleRotation(b, end)));
      EXPECT_GT(d, 0.99999f) << clip->Name() << " " << AnimationBones::Name(b);
    }
    EXPECT_LT(glm::length(clip->SampleHips(0) - clip->SampleHips(end)), 1e-4f) << clip->Name();
    // Any distance left between the first and last root position would be added again on every
    // round of the loop.
    EXPECT_LT(glm::length(clip->SampleRoot(0) - clip->SampleRoot(end)), 1e-4f) << clip->Name() << " drifts";
  }
  EXPECT_GT(loops, 0);
}

TEST_F(AnimationContent, TheGraphTakesAFighterThroughAStrikeAKnockDownAndAJump) {
  Runtime runtime;
  runtime.Provide<AnimationAssets>(&assets);
  Scene scene(runtime);
  Object* body = scene.CreateObject("Body");
  Animator* animator = nullptr;
  {
    Scene::ConstructionScope scope(scene);
    body->AddComponent<HumanoidBody>()->_look = *FighterLooks::Find("Thug");
    animator = body->AddComponent<Animator>();
  }
  animator->SetController(assets.Controller(kController));
  // Advances in frames of 1/60 s instead of one long step, so that transitions are tested as often
  // as in play: run(0.1f) is about six frames. The times below leave room for the blends, so a
  // longer clip or transition may need a longer run.
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) animator->Advance(1.0f / 60);
  };
  auto state = [&] { return std::string(animator->CurrentState().name); };
  run(0.1f);
  EXPECT_EQ(state(), "Idle");

  // The override is set before the trigger, so the state already has this clip when it starts.
  animator->SetOverride("Attack", Clip("PunchCross"));
  animator->SetTrigger("Attack");
  run(0.1f);
  EXPECT_EQ(state(), "Attack");
  run(0.6f);
  EXPECT_EQ(state(), "Idle") << "back to idle at the end of the strike";

  // Stays true through the flight, the lying and the hit on the ground, until the fighter is
  // getting up.
  animator->SetBool("KnockingDown", true);
  animator->SetTrigger("KnockDown");
  run(0.1f);
  EXPECT_EQ(state(), "KnockDownFly");
  // The parameter starts as true, so it must be cleared to put the fighter in the air; otherwise
  // the flight would have ground to land on at once.
  animator->SetBool("Col2Ground", false);
  run(0.4f);
  EXPECT_EQ(state(), "KnockDownFly") << "flies until the ground is touched";
  animator->SetBool("Col2Ground", true);
  // Checks only where the fall ends: the landing must be over within these 0.6 s.
  run(0.6f);
  EXPECT_EQ(state(), "KnockDownLie");
  animator->SetOverride("Reaction", Clip("HitGround"));
  // The same trigger that starts the standing Reaction state. From the lying state it must lead to
  // GroundReaction instead, and from there back to lying.
  animator->SetTrigger("Reaction");
  run(0.05f);
  EXPECT_EQ(state(), "GroundReaction") << "a lying fighter's hit keeps it down";
  run(0.6f);
  EXPECT_EQ(state(), "KnockDownLie");
  animator->SetBool("StandUp", true);
  run(0.1f);
  EXPECT_EQ(state(), "StandUp");
  // Cleared only once StandUp is playing; the knock-down is then over and the graph can return to
  // Idle.
  animator->SetBool("KnockingDown", false);
  run(1.3f);
  EXPECT_EQ(state(), "Idle");

  animator->SetBool("Jump", true);
  run(0.05f);
  EXPECT_EQ(state(), "JumpTakeOff");
  animator->SetBool("Jump", false);  // what the take-off does
  animator->SetBool("Col2Ground", false);
  // Long enough for the take-off and the rise to end. With the ground flag still false, the
  // fighter must stay in JumpFall and not land by itself.
  run(0.7f);
  EXPECT_EQ(state(), "JumpFall");
  animator->SetBool("Col2Ground", true);
  run(0.05f);
  EXPECT_EQ(state(), "JumpLand");
  run(0.5f);
  EXPECT_EQ(state(), "Idle");
}
