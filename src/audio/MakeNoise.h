// MakeNoise: the sound-effect player. Effects are played by name from a table; a small pool of
// channels on the main camera plays them, so an effect never overlaps itself and the pool
// reuses idle channels first.
#pragma once

#include "audio/AudioClips.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class MakeNoise : public engine::Component {
public:
  COMPONENT_TYPE(MakeNoise)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_sourcePrefab);
    FIELD(_sourceCount);
    FIELD(AudioList);
    FIELD(sfxVolume);
  }

  static constexpr const char* kIdleTag = "Audio";  // a pool channel playing nothing

  void OnCreate() override;   // builds the pool and loads every clip of the table
  void OnUpdate() override;   // idle channels get the tag "Audio"

  // Plays every entry named `name` (nothing when the stored sound setting is 0).
  void PlaySFX(const std::string& name);
  // Scales every channel's volume by the stored sound setting (the sound toggle calls this).
  void ChangeVolumeImmediate();

  const std::vector<engine::Ref<engine::AudioSource>>& Sources() const { return _sources; }
  // The tag of a pool channel: the name of the sound it plays, or "Audio".
  const std::string& TagOf(std::size_t channel) const { return _tags.at(channel); }

  std::string _sourcePrefab;                          // template of a channel (resource path)
  std::vector<engine::Ref<engine::AudioSource>> _sources;  // the pool, built at creation
  int _sourceCount = 10;                              // pool size
  std::vector<AudioClips> AudioList;                  // the sound table
  float sfxVolume = 1.0f;                             // master volume of effects

private:
  std::size_t ChooseChannel(const std::string& name);
  std::vector<std::string> _tags;  // per pool channel, see TagOf
};

}  // namespace game
