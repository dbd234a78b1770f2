/*
 * Connects the settings buttons to the stored settings. At creation a toggle reads its stored
 * value, shows it and registers for the button's click. A click flips the value, saves it,
 * redraws, and only then triggers the effect, because the audio players read the setting back from
 * storage. The joystick toggle changes no stick itself; JoystickSetup reads the setting the next
 * time it is enabled.
 */
#include "audio/SettingsToggles.h"

#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

REGISTER_COMPONENT(SoundOnOff);
REGISTER_COMPONENT(MusicOnOff);
REGISTER_COMPONENT(DynmJoyOnOff);
REGISTER_COMPONENT(JoystickSetup);

namespace {

// The stored setting as the index of what to show (other stored numbers count as on).
int Stored(std::string_view key) { return DataFunctions::GetIntData(key) == 0 ? 0 : 1; }

void PlayClick(engine::Scene& scene) {
  if (MakeNoise* noise = scene.FindComponent<MakeNoise>()) noise->PlaySFX("CharSelect");
}

// The callback holds a reference to the toggle, so the toggle must live as long as the button can
// call it. Without a button on the same object, nothing is registered.
template <class Toggle> void ListenToButton(Toggle& toggle) {
  if (auto* button = toggle.GetObject().template GetComponent<engine::Button>())
    button->AddOnClick([&toggle] { toggle.OnClickEvent(); });
}

}  // namespace

void PictureToggle::OnCreate() {
  _image = GetObject().GetComponent<engine::Image>();
  _ind = Stored(Key());
  Show();
  ListenToButton(*this);
}

void PictureToggle::OnClickEvent() {
  _ind = _ind == 0 ? 1 : 0;
  // Saved before Apply, whose players fetch the stored value; the other way round they would act
  // on the old one.
  DataFunctions::SaveData(Key(), _ind);
  Show();
  Apply();
}

void PictureToggle::Show() {
  engine::Image* image = _image.Get();
  if (!image) return;
  // A single picture is enough for state 0 but not for state 1, which keeps the old picture and
  // warns once.
  if (_ind >= static_cast<int>(_sprites.size())) {
    engine::Log::WarnOnce("toggle-sprites-" + GetObject().Name(), "settings toggle \"" + GetObject().Name() + "\" needs two pictures");
    return;
  }
  image->SetSprite(_sprites[static_cast<std::size_t>(_ind)]);
}

std::string_view SoundOnOff::Key() const { return Config::PP_Sound; }

void SoundOnOff::Apply() {
  if (MakeNoise* noise = GetScene().FindComponent<MakeNoise>()) {
    // Existing volumes are scaled first; the click then gets its own volume from PlaySFX, which
    // stays silent at 0.
    noise->ChangeVolumeImmediate();
    noise->PlaySFX("CharSelect");
  }
}

std::string_view MusicOnOff::Key() const { return Config::PP_Music; }

void MusicOnOff::Apply() {
  if (GiveMeTheMusic* music = GetScene().FindComponent<GiveMeTheMusic>()) music->ChangeVolumeImmediate();
}

void DynmJoyOnOff::OnCreate() {
  _text = GetObject().GetComponentInChildren<engine::Text>(true);
  _ind = Stored(Config::PP_DynmJoy);
  Show();
  ListenToButton(*this);
}

void DynmJoyOnOff::OnClickEvent() {
  _ind = _ind == 0 ? 1 : 0;
  DataFunctions::SaveData(Config::PP_DynmJoy, _ind);
  Show();
  PlayClick(GetScene());
}

void DynmJoyOnOff::Show() {
  // With too few texts the label keeps its old wording.
  if (engine::Text* text = _text.Get(); text && _ind < static_cast<int>(texts.size()))
    text->SetText(texts[static_cast<std::size_t>(_ind)]);
}

void JoystickSetup::OnEnable() {
  const int dynamic = Stored(Config::PP_DynmJoy);
  // All sticks go off before one goes on, so an object listed under both settings still ends up
  // active.
  for (auto& stick : _joysticks)
    if (engine::Object* o = stick.Get()) o->SetActive(false);
  // With no entry for the setting, every listed stick stays off.
  if (dynamic < static_cast<int>(_joysticks.size()))
    if (engine::Object* o = _joysticks[static_cast<std::size_t>(dynamic)].Get()) o->SetActive(true);
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->SetStickDynamic(dynamic == 1);
}

}  // namespace game
