/*
 * Runs a timed full-screen break under a named pause and tells its caller whether it ran to the
 * end. Begin fixes the length, builds the widgets and takes the pause; OnUpdate then counts down
 * and redraws through Refresh. Running out, the close button and being disabled all lead to End,
 * which releases the pause and calls back. The _ended flag lets only the first of these through.
 */
#include "services/SponsorBreak.h"

#include "frontend/UiBuilder.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

#include <array>
#include <cmath>

namespace game {

REGISTER_COMPONENT(SponsorBreak);

using engine::Color;
using engine::Vec2;

namespace {

struct Sponsor {
  const char* name;
  const char* line;
  Color color;
};

// The city's own shops take turns; the choice never touches the game's random numbers.
constexpr std::array<Sponsor, 3> kSponsors = {{
    {"Big Squeeze Juice Bar", "Fresh oranges on every corner of the city", Color(0.95f, 0.55f, 0.1f)},
    {"Lime Street Gym", "Hit harder. Open all night.", Color(0.35f, 0.7f, 0.2f)},
    {"Lemon Drop Taxis", "Out of the fight and home in ten minutes", Color(0.9f, 0.78f, 0.15f)},
}};
// Shared by all breaks in the run and moved on by each Build, so successive breaks show entries 0,
// 1, 2 and then 0 again.
int nextSponsor = 0;

const Color kDim(0.03f, 0.03f, 0.06f, 0.97f);
const Color kTitle(1, 0.72f, 0.1f);
const Color kText(0.95f, 0.95f, 0.97f);
const Color kBarBack(0.25f, 0.25f, 0.3f);
const Color kBar(1, 0.72f, 0.1f);
const Color kClose(0.38f, 0.36f, 0.42f);

}  // namespace

void SponsorBreak::Begin(bool rewarded, float seconds, OnEnd onEnd) {
  _rewarded = rewarded;
  // Refresh divides by this length, so zero or a negative value becomes a tenth of a second.
  _seconds = seconds > 0 ? seconds : 0.1f;
  _secondsLeft = _seconds;
  _onEnd = std::move(onEnd);
  Build();
  // The move to the next level goes on beneath the break, which goes along into the new scene.
  if (!GetObject().Parent()) GetObject().SetSurvivesSceneLoad(true);
  // The pause is known by its name, so End must release it under the same one.
  GetRuntime().GetTime().HoldPause(kPauseName);
  Refresh();
}

void SponsorBreak::Build() {
  engine::Object& root = GetObject();
  if (!root.GetComponent<engine::Canvas>()) root.AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  UiBuilder::Cover(root, "Dim", kDim, true);
  // The counter is read, then advanced: at 4 it gives 4 % 3 = 1, the second sponsor, and becomes
  // 5.
  const Sponsor& sponsor = kSponsors[static_cast<std::size_t>(nextSponsor++ % static_cast<int>(kSponsors.size()))];
  UiBuilder::Label(root, "Title", Vec2(0, 400), Vec2(1400, 90), "Sponsor break", 64, kTitle, "MiddleCenter", true);
  engine::Object* card = UiBuilder::Box(root, "Card", Vec2(0, 60), Vec2(1100, 440), sponsor.color);
  UiBuilder::Label(*card, "Name", Vec2(0, 70), Vec2(1040, 120), sponsor.name, 84, kText, "MiddleCenter", true);
  UiBuilder::Label(*card, "Line", Vec2(0, -70), Vec2(1040, 90), sponsor.line, 44, kText);
  if (_rewarded)
    UiBuilder::Label(root, "Offer", Vec2(0, -220), Vec2(1400, 60), "Watch to the end for your reward", 40, kText);
  // Empty for now; the Refresh at the end of Begin writes the first text.
  _countdown = UiBuilder::Label(root, "Countdown", Vec2(0, -290), Vec2(1400, 60), "", 44, kText);
  UiBuilder::Box(root, "BarBack", Vec2(0, -360), Vec2(900, 22), kBarBack);
  // Same place and size as BarBack, so the unfilled part leaves the back showing.
  engine::Object* bar = UiBuilder::Box(root, "Bar", Vec2(0, -360), Vec2(900, 22), kBar);
  _bar = bar->GetComponent<engine::Image>();
  _closeBtn = UiBuilder::Button(root, "Close", Vec2(700, 420), Vec2(400, 90), _rewarded ? "Close (no reward)" : "Close",
                                kClose, [this] { Close(); }, 36);
  // A keyboard or pad player lands on the close button, as a mouse player sees it.
  if (auto* input = GetRuntime().Service<engine::UiInput>(); input && input->Focused())
    input->SetFocus(_closeBtn.Get());
}

void SponsorBreak::Refresh() {
  // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only when the time is up.
  const int left = static_cast<int>(std::ceil(_secondsLeft));
  if (engine::Text* countdown = _countdown.Get())
    countdown->SetText((_rewarded ? "Reward in " : "Back to the fight in ") + std::to_string(left));
  // With a length of 5 and 2 seconds left, the fill is 1 - 2/5 = 0.6.
  if (engine::Image* bar = _bar.Get()) bar->SetFillAmount(1.0f - _secondsLeft / _seconds);
}

void SponsorBreak::OnUpdate() {
  if (_ended) return;
  // A scene load drops every pause; the game stays stopped beneath the break in the new scene.
  GetRuntime().GetTime().HoldPause(kPauseName);
  // Unscaled time keeps the countdown running while the break itself holds the game paused.
  _secondsLeft -= GetTime().UnscaledDeltaTime();
  if (_secondsLeft <= 0) {
    // Clamped so the last redraw shows 0 and an exactly full bar, even when a long frame
    // overshoots the end.
    _secondsLeft = 0;
    Refresh();
    End(true, true);
    return;
  }
  Refresh();
}

void SponsorBreak::Close() {
  if (!_ended) End(false, true);
}

void SponsorBreak::OnDisable() {
  // Counts as not watched, and leaves the object alone because it is already being switched off.
  if (!_ended) End(false, false);
}

void SponsorBreak::End(bool watched, bool removeScreen) {
  // Set first, because destroying the object or running the callback may lead back to OnDisable or
  // Close, which must then do nothing.
  _ended = true;
  GetRuntime().GetTime().ReleasePause(kPauseName);
  if (removeScreen) GetObject().Destroy();
  // Called last, with the pause already released, from a local that outlives anything the callback
  // does to this component.
  if (OnEnd onEnd = std::move(_onEnd)) onEnd(watched);
}

}  // namespace game
