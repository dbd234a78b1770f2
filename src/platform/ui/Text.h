// Text: a label drawn with the game's font inside the element's rect, aligned, optionally
// bold, rotated, outlined or shadowed so it reads over the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace engine {

class Text : public Component {
public:
  COMPONENT_TYPE(Text)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_text);
    FIELD(_fontSize);
    FIELD(_color);
    FIELD(_alignment);
    FIELD(_bold);
    FIELD(_rotation);
    FIELD(_outline);
    FIELD(_outlineColor);
    FIELD(_shadow);
    FIELD(_shadowColor);
    FIELD(_shadowOffset);
  }

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  float FontSize() const { return _fontSize; }
  // The size drawn: FontSize times the player's text size (UiScaling), when the app provides one.
  float DrawnFontSize() const;
  void SetFontSize(float size) { _fontSize = size; }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  // The parsed _alignment; an unknown name is reported once and reads as MiddleCenter.
  TextAlignment Alignment() const;
  void SetAlignment(const std::string& name) { _alignment = name; }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) { _bold = bold; }
  float Rotation() const { return _rotation; }
  void SetRotation(float degrees) { _rotation = degrees; }
  bool Outline() const { return _outline; }
  const Color& OutlineColor() const { return _outlineColor; }
  void SetOutline(bool on, const Color& color = Color(0, 0, 0, 1)) {
    _outline = on;
    _outlineColor = color;
  }
  bool Shadow() const { return _shadow; }
  const Color& ShadowColor() const { return _shadowColor; }
  Vec2 ShadowOffset() const { return _shadowOffset; }
  void SetShadow(bool on, const Color& color = Color(0, 0, 0, 0.6f), Vec2 offset = Vec2(3, -3)) {
    _shadow = on;
    _shadowColor = color;
    _shadowOffset = offset;
  }

private:
  std::string _text;     // UTF-8; '\n' starts a new line
  float _fontSize = 36;  // em size in canvas units (pixels at the reference resolution)
  Color _color;
  std::string _alignment = "MiddleCenter";
  bool _bold = false;
  float _rotation = 0;    // degrees, counter-clockwise about the pivot
  bool _outline = false;  // a dark rim around each glyph
  Color _outlineColor{0, 0, 0, 1};
  bool _shadow = false;  // a copy drawn behind, offset
  Color _shadowColor{0, 0, 0, 0.6f};
  Vec2 _shadowOffset{3, -3};  // canvas units, y up
};

}  // namespace engine
