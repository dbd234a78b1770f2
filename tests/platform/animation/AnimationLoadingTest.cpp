// Clip and controller files: what they say reaches the animator, through resource paths and
// the Animator's authored controller field; bad files are refused naming the file and field.
#include "AnimatorFixture.h"

#include "platform/animation/AnimatorSystem.h"
#include "platform/resources/Resources.h"

#include <stdexcept>

using namespace animtest;

namespace {

// Loads real clip and fighter data from the test data directory and checks that it arrives intact
// at the sampler, the animator and the event receiver. It then hands deliberately broken JSON to
// the clip and controller parsers. The fixture provides one resource store and one asset cache to
// the runtime before a test body runs, so an instantiated fighter and a direct clip request draw
// on the same data. The refusal tests need no runtime: they capture the parser's error text and
// search it for the file name and the offending field.
struct FromFiles : ::testing::Test {
  Runtime runtime;
  Resources resources{std::string(CITRUS_SOURCE_DIR) + "/tests/data"};
  // Members are built in declaration order, so this must stay below resources, which it is
  // constructed from, just as scene must stay below runtime.
  AnimationAssets assets{resources};
  Scene scene{runtime};
  FromFiles() {
    runtime.Provide<Resources>(&resources);
    runtime.Provide<AnimationAssets>(&assets);
  }
};

// Turns a refusal into text that can be searched. A load that wrongly succeeds gives "(loaded)",
// which holds neither a file name nor a field, so the callers' checks fail. Only
// std::runtime_error is caught; a syntax error from the JSON library has another base class and
// would escape as a test failure.
std::string LoadError(const std::function<void()>& load) {
  try {
    load();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(loaded)";
}

}  // namespace

TEST_F(FromFiles, ClipFileReadsKeysEventsAndRootTrack) {
  auto clip = assets.Clip("animation/clips/Punch1");
  // Comparing shared pointers compares addresses, so the second request must return the very same
  // object, not an equal copy.
  EXPECT_EQ(clip, assets.Clip("animation/clips/Punch1")) << "cached";
  EXPECT_EQ(clip->Name(), "Punch1");
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_FALSE(clip->Loop());
  const int arm = static_cast<int>(AnimationBone::RightUpperArm);
  EXPECT_LT(AngleBetween(clip->SampleRotation(arm, 0.2f), Euler(-90, 0, 0)), 0.01f);
  // 0.1 s is halfway to the key at 0.2 s, so a linear ease gives half of its 90 degrees.
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(arm, 0.1f), Quat(1, 0, 0, 0)), 45, 0.01f) << "linear into the key";
  // 0.275 s is a quarter of the way from 0.2 s to the clip's end at 0.5 s. The smooth ease f * f *
  // (3 - 2 * f) turns 0.25 into 0.15625, which leaves about 75.94 of the 90 degrees.
  EXPECT_NEAR(AngleBetween(clip->SampleRotation(arm, 0.275f), Quat(1, 0, 0, 0)), 90 - 90 * 0.15625f, 0.05f) << "smooth out of it";
  EXPECT_NEAR(clip->SampleRoot(0.25f).z, 0.125f, 1e-6f);
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(clip->Events().size(), 3u);
  EXPECT_EQ(clip->Events()[0].function, "PlaySFX");
  EXPECT_EQ(clip->Events()[0].stringValue, "Whoosh");
  EXPECT_EQ(clip->Events()[2].function, "AttackLock");
  EXPECT_EQ(assets.Clip("animation/clips/Idle")->Name(), "Idle") << "named after its file";
}

TEST_F(FromFiles, AnimatorLoadsItsAuthoredControllerAndPlaysIt) {
  Object* root = resources.Instantiate(scene, "animation/Fighter");
  Object* body = root->FindChild("Body");
  auto* animator = body->GetComponent<Animator>();
  std::vector<std::string> heard;
  auto* relay = body->AddComponent<EventRecorder>(&heard);
  for (const char* name : {"PlaySFX", "Check4Hit", "AttackLock"}) relay->Listen(name);
  ASSERT_TRUE(animator->Controller());
  EXPECT_EQ(AnimatorSystem::Of(scene).Count(), 1);
  // The first step enters the default state and writes its pose, so the state and the spine can be
  // checked only after it.
  runtime.Frame(scene, 1.0 / 60);
  EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
  EXPECT_LT(AngleBetween(body->FindDescendant("Spine")->LocalRotation(), Euler(5, 0, 0)), 0.01f);
  animator->SetTrigger("Attack");
  // At speed 2 the 0.5 s punch lasts 0.25 s, or 15 frames. The 20 frames below cover the whole
  // punch and the start of the way back to Idle.
  animator->SetFloat("AttackSpeed", 2);
  for (int i = 0; i < 20; ++i) runtime.Frame(scene, 1.0 / 60);
  const std::vector<std::string> expected = {"PlaySFX", "Check4Hit", "AttackLock"};
  EXPECT_EQ(heard, expected);
  EXPECT_TRUE(animator->CurrentState().IsName("Idle")) << "0.25 s at speed 2 and back";
  EXPECT_NEAR(body->LocalPosition().z, 0.25f, 0.02f) << "the clip's stride, blended in over the cross-fade";
}

TEST(AnimationClipFile, BadClipsAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each entry breaks a single rule and is otherwise valid, so the message can only come from the
  // check it is meant for. The expected text is a fragment, not the whole message.
  const Case cases[] = {
      {R"({"loop": true})", "field \"length\": missing"},
      {R"({"length": 0})", "field \"length\": must be above 0"},
      {R"({"length": 1, "bones": {"Tail": [{"time": 0, "rotation": [0, 0, 0]}]}})", "field \"bones.Tail\": not an animated bone"},
      {R"({"length": 1, "bones": {"Head": [{"time": 2, "rotation": [0, 0, 0]}]}})", "field \"bones.Head[0].time\": outside the clip"},
      {R"({"length": 1, "bones": {"Head": [{"time": 0.5, "rotation": [0, 0, 0]}, {"time": 0.2, "rotation": [0, 0, 0]}]}})",
       "field \"bones.Head[1].time\": keys must be in time order"},
      {R"({"length": 1, "bones": {"Head": [{"time": 0, "rotation": [0, 0, 0], "ease": "bouncy"}]}})", "field \"bones.Head[0].ease\""},
      {R"({"length": 1, "root": [{"time": 0, "position": [0, 0]}]})", "field \"root[0].position\""},
      {R"({"length": 1, "events": [{"time": 0.5, "function": "PlaySFX", "float": 1, "string": "x"}]})", "one argument"},
      {R"({"length": 1, "speed": 2})", "field \"(clip).speed\": unknown field"},
  };
  for (const Case& c : cases) {
    // Parsing the literal happens inside the captured call as well, and the path given here is the
    // one that must come back in the message.
    const std::string error = LoadError([&] { AnimationClip::FromJson(nlohmann::json::parse(c.json), "clips/Bad.json", "Bad"); });
    EXPECT_NE(error.find("clips/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
  }
}

TEST(AnimatorControllerFile, BadControllersAreRefusedNamingTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // States use a "slot" where the clip is beside the point, which keeps the clip loader out of
  // those cases. The A to A transition with neither a condition nor an exit time would be ready at
  // every step, hence its refusal.
  const Case cases[] = {
      {R"({})", "field \"layers\": missing"},
      {R"({"layers": [{"states": [{"name": "A"}]}]})", "needs a \"clip\" or a \"slot\""},
      {R"({"layers": [{"states": [{"name": "A", "clip": "clips/Missing"}]}]})", "field \"layers[0].states[0].clip\""},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A"}, {"name": "A", "slot": "B"}]}]})", "declared twice"},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
       "field \"layers[0].transitions[0].to\": no state \"B\""},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})", "taken every frame"},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A"}], "transitions": [{"from": "A", "to": "A",
          "conditions": [{"parameter": "Go", "mode": "trigger"}]}]}]})", "no parameter \"Go\""},
      {R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"states": [{"name": "A", "slot": "A"}],
          "transitions": [{"from": "Any State", "to": "A", "conditions": [{"parameter": "Go", "mode": "greater", "threshold": 1}]}]}]})",
       "has the wrong kind"},
      {R"({"parameters": [{"name": "Go", "type": "int"}], "layers": [{"states": [{"name": "A", "slot": "A"}]}]})",
       "field \"parameters[0].type\""},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A", "hooks": [{"type": "NoSuchHook"}]}]}]})", "unknown state hook type"},
      {R"({"layers": [{"states": [{"name": "A", "slot": "A"}]}, {"mask": ["Wing"], "states": [{"name": "B", "slot": "B"}]}]})",
       "field \"layers[1].mask[0]\""},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError([&] {
      // The loader throws for whatever path it is asked for. In the "clips/Missing" case the
      // parser therefore has to add the controller's name and the field to an error that carried
      // only the clip's path.
      AnimatorController::FromJson(nlohmann::json::parse(c.json), "Bad.controller.json",
                                   [](const std::string& path) -> std::shared_ptr<const AnimationClip> {
                                     throw std::runtime_error(path + ".json: no such resource file");
                                   });
    });
    EXPECT_NE(error.find("Bad.controller.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n  gave: " << error;
  }
}
