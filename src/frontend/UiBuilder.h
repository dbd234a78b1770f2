// UiBuilder: panels, labels and buttons made in code, for screens whose rows come from tables
// (the settings and rebinding screens). Everything is placed by its centre in the parent's
// rect, in canvas units (1920x1080).
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace game {

class UiBuilder {
public:
  // A flat-coloured box centred at `centre` (from the parent's centre).
  static engine::Object* Box(engine::Object& parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                             const engine::Color& color);
  // A box covering the whole parent; `takesPointers` makes it a modal backdrop.
  static engine::Object* Cover(engine::Object& parent, const std::string& name, const engine::Color& color,
                               bool takesPointers);
  // A label; `alignment` as Text's ("MiddleLeft", ...).
  static engine::Text* Label(engine::Object& parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                             const std::string& text, float fontSize, const engine::Color& color,
                             const std::string& alignment = "MiddleCenter", bool bold = false);
  // A coloured button with a white caption; `onClick` runs on a click.
  static engine::Button* Button(engine::Object& parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size,
                                const std::string& caption, const engine::Color& color, std::function<void()> onClick,
                                float fontSize = 38);
  // The caption label of a button made above.
  static engine::Text* Caption(engine::Button& button);
};

}  // namespace game
