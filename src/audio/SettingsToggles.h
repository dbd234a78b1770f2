// The settings toggles: sound effects, music and the dynamic joystick, each stored as 0 or 1;
// a press flips the setting, stores it and makes it audible or visible at once. JoystickSetup
// picks the on-screen stick that matches the joystick setting whenever it is switched on.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// What the picture toggles share: the stored value shown as one of two pictures.
class PictureToggle : public engine::Component {
public:
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_sprites); }

  void OnCreate() override;  // reads the stored value, shows its picture, listens to the button
  // Flips, stores and shows the setting, then makes it heard.
  void OnClickEvent();

  engine::Ref<engine::Image> _image;  // the button's image, found on this object
  std::vector<std::string> _sprites;  // [0] off, [1] on (sprite resource paths)
  int _ind = 0;                       // the state shown

protected:
  virtual std::string_view Key() const = 0;
  virtual void Apply() = 0;  // the setting's effect once stored
  void Show();
};

class SoundOnOff : public PictureToggle {
public:
  COMPONENT_TYPE(SoundOnOff)

protected:
  std::string_view Key() const override;
  void Apply() override;  // the pool's volumes, then a click (heard only when switched on)
};

class MusicOnOff : public PictureToggle {
public:
  COMPONENT_TYPE(MusicOnOff)

protected:
  std::string_view Key() const override;
  void Apply() override;  // the running track falls silent or comes back, without a restart
};

class DynmJoyOnOff : public engine::Component {
public:
  COMPONENT_TYPE(DynmJoyOnOff)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(texts); }

  void OnCreate() override;
  void OnClickEvent();

  engine::Ref<engine::Text> _text;  // the first label on this object or its children
  std::vector<std::string> texts;   // [0] off, [1] on
  int _ind = 0;

private:
  void Show();
};

class JoystickSetup : public engine::Component {
public:
  COMPONENT_TYPE(JoystickSetup)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_joysticks); }

  // Switches every stick object off and the stored setting's on; the engine's on-screen stick
  // follows the same setting (fixed at 0, dynamic at 1).
  void OnEnable() override;

  std::vector<engine::Ref<engine::Object>> _joysticks;  // [0] fixed, [1] dynamic
};

}  // namespace game
