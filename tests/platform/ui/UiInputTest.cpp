// Pointer routing and keyboard/gamepad navigation over buttons.
#include "UiFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

struct UiInputFixture : UiFixture {
  UiInput input;

  // A press and a release at window positions (y down).
  void Tap(Vec2 down, Vec2 up, std::int64_t pointer = UiInput::kMousePointer) {
    input.HandlePointer(scene, {pointer, down, PointerPhase::Down});
    input.HandlePointer(scene, {pointer, up, PointerPhase::Move});
    input.HandlePointer(scene, {pointer, up, PointerPhase::Up});
  }
  void Tap(Vec2 at, std::int64_t pointer = UiInput::kMousePointer) { Tap(at, at, pointer); }
};

}  // namespace

TEST_F(UiInputFixture, TopmostButtonTakesThePress) {
  int below = 0, above = 0, otherCanvas = 0;
  MakeButton("below", canvas, {100, 100}, {200, 100}, &below);  // (100,100)-(300,200)
  MakeButton("above", canvas, {250, 150}, {200, 100}, &above);  // (250,150)-(450,250), a later sibling
  Tap(Window({275, 175}));                                      // in both
  Tap(Window({120, 120}));                                      // only below
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);

  // A canvas with a higher sort order is on top even when made first... or later.
  Object* overlay = MakeCanvas("Overlay", 5);
  MakeButton("overlayButton", overlay, {100, 100}, {50, 50}, &otherCanvas);
  Tap(Window({120, 120}));
  EXPECT_EQ(otherCanvas, 1);
  EXPECT_EQ(below, 1);
  overlay->GetComponent<Canvas>()->SetSortOrder(-1);
  Tap(Window({120, 120}));
  EXPECT_EQ(below, 2);
  EXPECT_EQ(otherCanvas, 1);
}

TEST_F(UiInputFixture, LockedButtonsAndGroupsTakeNoClicks) {
  int a = 0, b = 0, c = 0;
  Button* locked = MakeButton("locked", canvas, {0, 0}, {100, 100}, &a);
  locked->SetInteractable(false);
  Object* panel = MakeElement("panel", canvas, {200, 0}, {400, 100});
  auto* group = panel->AddComponent<OpacityGroup>();
  group->SetInteractable(false);
  Object* inner = MakeElement("inner", panel, {0, 0}, {400, 100});  // the lock is inherited
  MakeButton("inPanel", inner, {0, 0}, {100, 100}, &b);

  Tap(Window({50, 50}));
  Tap(Window({250, 50}));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  // A locked button still covers what lies under it.
  EXPECT_TRUE(input.IsPointerOverUi(UiInput::kMousePointer));

  group->SetInteractable(true);
  Tap(Window({250, 50}));
  EXPECT_EQ(b, 1);

  // A group that lets input through: a press falls to the button underneath.
  MakeButton("under", canvas, {700, 0}, {100, 100}, &c);
  Object* glass = MakeElement("glass", canvas, {700, 0}, {100, 100});
  glass->AddComponent<OpacityGroup>()->SetBlocksInput(false);
  MakeButton("glassButton", glass, {0, 0}, {100, 100});
  Tap(Window({750, 50}));
  EXPECT_EQ(c, 1);
}

TEST_F(UiInputFixture, HiddenPanelsTakeNoInput) {
  int panelClicks = 0, backClicks = 0;
  MakeButton("back", canvas, {0, 0}, {300, 300}, &backClicks);
  Object* panel = MakeElement("panel", canvas, {0, 0}, {300, 300});
  MakeButton("ok", panel, {0, 0}, {100, 100}, &panelClicks);
  panel->SetActive(false);
  Tap(Window({50, 50}));
  EXPECT_EQ(panelClicks, 0);
  EXPECT_EQ(backClicks, 1);
  panel->SetActive(true);
  Tap(Window({50, 50}));
  EXPECT_EQ(panelClicks, 1);

  // Nothing there at all: not over the user interface, so the game's touch controls act.
  EXPECT_FALSE(input.HandlePointer(scene, {3, Window({1000, 800}), PointerPhase::Down}));
  EXPECT_FALSE(input.IsPointerOverUi(3));
}

TEST_F(UiInputFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  Button* first = MakeButton("a", canvas, {0, 0}, {100, 100}, &a);
  MakeButton("b", canvas, {200, 0}, {100, 100}, &b);
  Tap(Window({50, 50}), Window({500, 500}));  // released off any button
  Tap(Window({500, 500}), Window({50, 50}));  // pressed off, released on
  Tap(Window({50, 50}), Window({250, 50}));   // pressed on one, released on another
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);

  // Touches are independent: a finger holding one button does not stop another's tap.
  const std::int64_t finger1 = 1, finger2 = 2;
  EXPECT_TRUE(input.HandlePointer(scene, {finger1, Window({50, 50}), PointerPhase::Down}));
  EXPECT_TRUE(first->IsPressed());
  EXPECT_TRUE(input.IsPointerOverUi(finger1));
  Tap(Window({250, 50}), finger2);
  EXPECT_EQ(b, 1);
  EXPECT_TRUE(input.HandlePointer(scene, {finger1, Window({50, 50}), PointerPhase::Up}));
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(first->IsPressed());
  EXPECT_FALSE(input.IsPointerOverUi(finger1));  // a lifted finger is forgotten
}

TEST_F(UiInputFixture, NavigationPicksTheNearestButtonInTheDirection) {
  // A menu column and a side button level with the middle entry:
  //   play     (800, 700)
  //   options  (800, 500)      side (1400, 520)
  //   quit     (800, 300)
  // and a corner button up to the right: nearer than side along the x axis, but far off the
  // line from options, so Right from options must still pick side.
  std::vector<std::string> clicked;
  auto make = [&](const std::string& name, Vec2 center) {
    Button* b = MakeButton(name, canvas, center - Vec2(100, 40), {200, 80});
    b->AddOnClick([&clicked, name] { clicked.push_back(name); });
    return b;
  };
  Button* play = make("play", {800, 700});
  Button* options = make("options", {800, 500});
  Button* quit = make("quit", {800, 300});
  Button* side = make("side", {1400, 520});
  Button* corner = make("corner", {1300, 900});
  Button* locked = make("locked", {800, 600});
  locked->SetInteractable(false);

  input.HandleNavigation(scene, UiNavigation::Down);  // nothing focused yet: focus the first
  EXPECT_EQ(input.Focused(), play);
  EXPECT_TRUE(play->IsFocused());
  input.HandleNavigation(scene, UiNavigation::Down);  // skips the locked button
  EXPECT_EQ(input.Focused(), options);
  EXPECT_FALSE(play->IsFocused());
  input.HandleNavigation(scene, UiNavigation::Right);
  EXPECT_EQ(input.Focused(), side);
  input.HandleNavigation(scene, UiNavigation::Right);  // nothing further right: stays
  EXPECT_EQ(input.Focused(), side);
  input.HandleNavigation(scene, UiNavigation::Left);
  EXPECT_EQ(input.Focused(), options);
  input.HandleNavigation(scene, UiNavigation::Down);
  EXPECT_EQ(input.Focused(), quit);
  input.HandleNavigation(scene, UiNavigation::Submit);
  input.SetFocus(play);
  input.HandleNavigation(scene, UiNavigation::Right);  // from play, corner is both nearer and straighter
  EXPECT_EQ(input.Focused(), corner);
  input.HandleNavigation(scene, UiNavigation::Submit);
  EXPECT_EQ(clicked, (std::vector<std::string>{"quit", "corner"}));

  // A focused button that gets hidden loses the focus to the first visible one.
  corner->GetObject().SetActive(false);
  input.HandleNavigation(scene, UiNavigation::Submit);
  EXPECT_EQ(input.Focused(), play);
  EXPECT_EQ(clicked.size(), 2u);

  int cancels = 0;
  input.OnCancel = [&] { ++cancels; };
  input.HandleNavigation(scene, UiNavigation::Cancel);
  EXPECT_EQ(cancels, 1);
}

TEST_F(UiInputFixture, SpacePressesTheFocusedButtonAndOtherwiseStaysTheGames) {
  int clicks = 0;
  Button* resume = MakeButton("resume", canvas, {800, 500}, {200, 80});
  resume->AddOnClick([&] { ++clicks; });
  struct Step {
    UiKey key;
    bool takenFromTheGame;
    int clicks;
    bool focused;
  };
  // No focus: Space and the arrows are the fighter's; Enter takes the focus, then Space presses.
  for (const Step& s : {Step{UiKey::Space, false, 0, false}, Step{UiKey::Down, false, 0, false},
                        Step{UiKey::Enter, false, 0, true}, Step{UiKey::Space, true, 1, true},
                        Step{UiKey::Enter, false, 2, true}}) {
    EXPECT_EQ(input.HandleKey(scene, s.key), s.takenFromTheGame) << static_cast<int>(s.key);
    EXPECT_EQ(clicks, s.clicks) << static_cast<int>(s.key);
    EXPECT_EQ(input.HasUsableFocus(scene), s.focused) << static_cast<int>(s.key);
  }
  // The panel closes: its focused button is hidden, so Space jumps again.
  resume->GetObject().SetActive(false);
  EXPECT_FALSE(input.HasUsableFocus(scene));
  EXPECT_FALSE(input.HandleKey(scene, UiKey::Space));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputFixture, AModalBackdropKeepsTheKeysOnThePanelAboveIt) {
  // A menu button, then a panel opened over it: a backdrop over the whole screen that takes
  // pointers, and the panel's two buttons.
  int menuClicks = 0, backClicks = 0;
  Button* play = MakeButton("play", canvas, {800, 300}, {200, 80}, &menuClicks);
  input.SetFocus(play);
  Object* dim = MakeElement("dim", canvas, {0, 0}, {1920, 1080});
  dim->AddComponent<Image>()->SetRaycastTarget(true);
  Button* quit = MakeButton("quit", canvas, {600, 500}, {200, 80});
  Button* back = MakeButton("back", canvas, {1000, 500}, {200, 80}, &backClicks);

  // The first key lands on the panel, as a click beneath it would be taken by the backdrop.
  EXPECT_TRUE(input.HandleKey(scene, UiKey::Space)) << "a covered focus still takes Space from the game";
  EXPECT_EQ(input.Focused(), quit);
  EXPECT_EQ(menuClicks, 0);
  for (UiKey key : {UiKey::Down, UiKey::Down, UiKey::Left}) {
    input.HandleKey(scene, key);
    EXPECT_NE(input.Focused(), play) << "the arrows never reach the button beneath";
  }
  input.HandleKey(scene, UiKey::Right);
  EXPECT_EQ(input.Focused(), back);
  input.HandleKey(scene, UiKey::Enter);
  EXPECT_EQ(backClicks, 1);

  // A fade's cover, with no buttons of its own, holds the keys back and keeps the focus.
  Object* fade = MakeElement("fade", canvas, {0, 0}, {1920, 1080});
  fade->AddComponent<Image>()->SetRaycastTarget(true);
  EXPECT_TRUE(input.HandleKey(scene, UiKey::Space)) << "nor does Space jump the fighter";
  input.HandleNavigation(scene, UiNavigation::Submit);
  EXPECT_EQ(input.Focused(), back);
  EXPECT_EQ(backClicks, 1);
  fade->SetActive(false);

  // The panel closes: the menu button is reachable again.
  dim->SetActive(false);
  quit->GetObject().SetActive(false);
  back->GetObject().SetActive(false);
  input.HandleKey(scene, UiKey::Enter);
  EXPECT_EQ(input.Focused(), play);
}

TEST_F(UiInputFixture, NamedActionRunsThroughTheService) {
  UiActions actions;
  runtime.Provide(&actions);
  Button* source = nullptr;
  actions.Register("Menu.Play", [&](Button& b) { source = &b; });
  Button* play = MakeButton("play", canvas, {0, 0}, {100, 100});
  play->SetOnClickAction("Menu.Play");
  Button* broken = MakeButton("broken", canvas, {200, 0}, {100, 100});
  broken->SetOnClickAction("Menu.Missing");
  Tap(Window({50, 50}));
  EXPECT_EQ(source, play);
  Tap(Window({250, 50}));  // reported in the log, no crash
  EXPECT_EQ(source, play);
}
