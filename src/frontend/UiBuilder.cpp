/*
 * Builds UI objects under a given parent by adding a RectTransform and then the widgets. Box and
 * Label share Element for centred placement, Button puts a Label on top of a Box, and Cover sets
 * its own stretched rect. The new objects belong to the parent's scene; callers get plain pointers
 * for further changes.
 */
#include "frontend/UiBuilder.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

using engine::Vec2;

namespace {

engine::Object* Element(engine::Object& parent, const std::string& name, Vec2 centre, Vec2 size) {
  engine::Object* object = parent.GetScene().CreateObject(name, &parent);
  // Anchors and pivot all sit at 0.5, so a centre of (0, 0) is the middle of the parent.
  object->AddComponent<engine::RectTransform>()->Set(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), centre, size);
  return object;
}

}  // namespace

engine::Object* UiBuilder::Box(engine::Object& parent, const std::string& name, Vec2 centre, Vec2 size,
                               const engine::Color& color) {
  engine::Object* box = Element(parent, name, centre, size);
  box->AddComponent<engine::Image>()->SetColor(color);
  return box;
}

engine::Object* UiBuilder::Cover(engine::Object& parent, const std::string& name, const engine::Color& color,
                                 bool takesPointers) {
  engine::Object* cover = parent.GetScene().CreateObject(name, &parent);
  // Anchors from 0 to 1 with a zero size stretch the rect over the parent, so it follows the
  // parent when that changes size.
  cover->AddComponent<engine::RectTransform>()->Set(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto* image = cover->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(takesPointers);
  return cover;
}

engine::Text* UiBuilder::Label(engine::Object& parent, const std::string& name, Vec2 centre, Vec2 size,
                               const std::string& text, float fontSize, const engine::Color& color,
                               const std::string& alignment, bool bold) {
  engine::Object* object = Element(parent, name, centre, size);
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  label->SetBold(bold);
  label->SetOutline(true);
  return label;
}

engine::Button* UiBuilder::Button(engine::Object& parent, const std::string& name, Vec2 centre, Vec2 size,
                                  const std::string& caption, const engine::Color& color, std::function<void()> onClick,
                                  float fontSize) {
  engine::Object* object = Box(parent, name, centre, size, color);
  auto* button = object->AddComponent<engine::Button>();
  // An empty function is not registered, since calling an empty std::function throws.
  if (onClick) button->AddOnClick(std::move(onClick));
  // The label has the button's own size and no offset, so its text centres on the box. Caption
  // finds it again by this child name.
  Label(*object, "Caption", Vec2(0), size, caption, fontSize, engine::Color(1, 1, 1, 1), "MiddleCenter", true);
  return button;
}

engine::Text* UiBuilder::Caption(engine::Button& button) {
  // Gives null for a button without such a child, so a caller with a button from elsewhere must
  // check.
  engine::Object* caption = button.GetObject().FindChild("Caption");
  return caption ? caption->GetComponent<engine::Text>() : nullptr;
}

}  // namespace game
