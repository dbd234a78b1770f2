// Label pops on game time and on real time.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/ui/PopUpAnimation.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The scene is built from the runtime, the label from the scene and the animation from the label,
// so the order of these members matters.
struct PopFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  Object* label = scene.CreateObject("label");
  PopUpAnimation* pop = label->AddComponent<PopUpAnimation>();
  // Frames of 1/60 s until `seconds` have passed; returns the largest x scale seen.
  float Run(float seconds) {
    float peak = 0;
    // Adding 0.5 rounds to whole frames: 0.15 s becomes 9 frames. The scale is sampled after each
    // frame, so the returned peak can lie slightly below the true one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      runtime.Frame(scene, 1.0 / 60);
      peak = std::max(peak, label->LocalScale().x);
    }
    return peak;
  }
};

}  // namespace

TEST_F(PopFixture, ScalesUpAndSettlesBackToItsOwnSize) {
  label->SetLocalScale({2, 2, 1});
  pop->SetPeakScale(1.5f);
  pop->SetDuration(0.3f);
  pop->Trigger();
  // Half of the 0.3 s duration, about where the pop is largest: the label's own scale of 2 times
  // 1.5 gives 3.
  float peak = Run(0.15f);
  EXPECT_NEAR(peak, 2 * 1.5f, 0.1f);
  EXPECT_TRUE(pop->IsPlaying());
  pop->Trigger();  // again mid-pop: restarts from the label's own size, not the enlarged one
  Run(0.4f);
  EXPECT_FALSE(pop->IsPlaying());
  EXPECT_FLOAT_EQ(label->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(label->LocalScale().y, 2);
  // The label started at 2, 2, 1, so each axis has to come back to its own value.
  EXPECT_FLOAT_EQ(label->LocalScale().z, 1);
}

TEST_F(PopFixture, GameTimePausesWithTheGameRealTimeDoesNot) {
  runtime.GetTime().SetTimeScale(0);
  pop->Trigger();
  Run(1);
  EXPECT_TRUE(pop->IsPlaying());  // frozen while paused
  // Switched in the middle of the held pop, which then goes on and finishes although the time
  // scale is still 0.
  pop->SetUseRealTime(true);
  EXPECT_GT(Run(0.2f), 1.2f);
  Run(0.3f);
  EXPECT_FALSE(pop->IsPlaying());
  EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
}

TEST_F(PopFixture, ALabelThatGoesStaysThenShrinksAwayAndIsEmptied) {
  Text* text = label->AddComponent<Text>();
  text->SetText("2 HIT!");
  pop->SetDuration(0.3f);
  // The pop lasts until 0.3 s, the stay until 0.8 s and the shrinking until 1.0 s. The checks fall
  // at 0.6, 0.9 and 1.1 s, one in each phase and one after the end.
  pop->SetStay(0.5f, 0.2f);
  pop->Trigger();
  Run(0.6f);
  EXPECT_TRUE(pop->IsPlaying()) << "staying";
  EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
  EXPECT_EQ(text->GetText(), "2 HIT!");
  Run(0.3f);
  EXPECT_LT(label->LocalScale().x, 1) << "shrinking away";
  Run(0.2f);
  EXPECT_FALSE(pop->IsPlaying());
  EXPECT_EQ(text->GetText(), "") << "gone after its pop";
  EXPECT_FLOAT_EQ(label->LocalScale().x, 1) << "ready for the next text at its own size";
}

TEST_F(PopFixture, NewTextWhileLeavingShowsAtItsOwnSizeAndIsKept) {
  Text* text = label->AddComponent<Text>();
  text->SetText("Knockdown!!");
  pop->SetDuration(0.2f);
  pop->SetStay(0.1f, 0.4f);
  pop->Trigger();
  // The pop ends at 0.2 s and the stay at 0.3 s, so at 0.4 s the label is a quarter of the way
  // through leaving.
  Run(0.4f);
  // If the label were not leaving yet, the rest of the test would prove nothing, so it stops here.
  ASSERT_LT(label->LocalScale().x, 1) << "leaving";
  text->SetText("Defeated");
  // Runs well past 0.7 s, when the interrupted leave would have emptied the label.
  Run(1);
  EXPECT_EQ(text->GetText(), "Defeated") << "the leaving pop must not empty a newer text";
  EXPECT_FLOAT_EQ(label->LocalScale().x, 1);
}

TEST_F(PopFixture, APausedGameHoldsALabelThatGoes) {
  Text* text = label->AddComponent<Text>();
  text->SetText("1 HIT!");
  pop->SetStay(0.2f, 0.2f);
  pop->Trigger();
  runtime.GetTime().SetTimeScale(0);
  // Three real seconds exceed the stay and leave times many times over, yet the text has to
  // remain.
  Run(3);
  EXPECT_EQ(text->GetText(), "1 HIT!");
  runtime.GetTime().SetTimeScale(1);
  Run(1);
  EXPECT_EQ(text->GetText(), "");
}
