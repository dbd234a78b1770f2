/*
 * Builds the dialog's widgets in code and turns three possible endings, either button or the
 * component being disabled, into one answer for the caller. Begin stores the address and the
 * callback before it builds, so both are in place when a button runs. Rate, NotNow and OnDisable
 * all end in Close, and the _closed flag they share lets only the first of them through.
 */
#include "services/ReviewDialog.h"

#include "frontend/UiBuilder.h"
#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace game {

REGISTER_COMPONENT(ReviewDialog);

using engine::Color;
using engine::Vec2;

void ReviewDialog::Begin(std::string storePageUrl, std::function<void(bool)> onClosed) {
  _storePageUrl = std::move(storePageUrl);
  _onClosed = std::move(onClosed);
  engine::Object& root = GetObject();
  // The sort order is given only to a canvas added here; one already on the object keeps its own.
  if (!root.GetComponent<engine::Canvas>()) root.AddComponent<engine::Canvas>()->SetSortOrder(kSortOrder);
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  UiBuilder::Cover(root, "Dim", Color(0, 0, 0, 0.65f), true);
  engine::Object* frame = UiBuilder::Box(root, "Frame", Vec2(0, 0), Vec2(1100, 560), Color(0.12f, 0.11f, 0.18f, 0.98f));
  UiBuilder::Label(*frame, "Title", Vec2(0, 190), Vec2(1000, 100), "Enjoying Citrus Brawl?", 68, Color(1, 0.72f, 0.1f),
                   "MiddleCenter", true);
  UiBuilder::Label(*frame, "Ask", Vec2(0, 40), Vec2(1000, 140),
                   "A few words about the game on its page help\nother players find the street.", 40,
                   Color(0.92f, 0.92f, 0.96f));
  engine::Button* rate = UiBuilder::Button(*frame, "Rate", Vec2(-230, -170), Vec2(380, 100), "Rate it",
                                           Color(0.2f, 0.55f, 0.25f), [this] { Rate(); }, 44);
  UiBuilder::Button(*frame, "NotNow", Vec2(230, -170), Vec2(380, 100), "Not now", Color(0.38f, 0.36f, 0.42f),
                    [this] { NotNow(); }, 44);
  // A keyboard or pad player lands on "Rate it"; the backdrop keeps the keys on the dialog.
  if (auto* input = GetRuntime().Service<engine::UiInput>(); input && input->Focused()) input->SetFocus(rate);
}

void ReviewDialog::Rate() {
  if (_closed) return;
  // The one way the game opens a link: plain http(s) addresses only.
  if (auto* application = GetRuntime().Service<engine::Application>()) application->OpenUrl(_storePageUrl);
  Close(true, true);
}

void ReviewDialog::NotNow() {
  if (!_closed) Close(false, true);
}

void ReviewDialog::OnDisable() {
  // The object is already being switched off here, so Close gives the answer without destroying
  // it.
  if (!_closed) Close(false, false);
}

void ReviewDialog::Close(bool rated, bool removeDialog) {
  // Set before Destroy and the callback, so an OnDisable or a press that either sets off finds the
  // dialog closed and gives no second answer.
  _closed = true;
  if (removeDialog) GetObject().Destroy();
  // Moved to a local so the function stays alive while it runs, whatever it does to this dialog;
  // an empty one is skipped.
  if (auto onClosed = std::move(_onClosed)) onClosed(rated);
}

}  // namespace game
