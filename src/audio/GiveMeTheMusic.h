// GiveMeTheMusic: the music player. One channel on the main camera plays the named track; a
// track that already plays carries on, and with music switched off a track still starts,
// silently, so switching music on makes it audible at once.
#pragma once

#include "audio/AudioClips.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class GiveMeTheMusic : public engine::Component {
public:
  COMPONENT_TYPE(GiveMeTheMusic)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_sourcePrefab);
    FIELD(AudioList);
    FIELD(musicVolume);
    FIELD(_menu);
  }

  void OnCreate() override;  // builds the channel; plays "Menu" when _menu is set

  void PlayMusic(const std::string& name);
  // The channel's volume becomes currentSourceVolume × the stored music setting.
  void ChangeVolumeImmediate();

  std::string _sourcePrefab;                         // template of the channel (resource path)
  engine::Ref<engine::AudioSource> _source;          // the music channel, built at creation
  std::vector<AudioClips> AudioList;                 // the music table
  float musicVolume = 0.75f;                         // master volume of music
  float currentSourceVolume = 0;                     // entry volume × musicVolume of the track playing
  std::shared_ptr<const engine::AudioClip> _currentClip;  // drawn by the latest PlayMusic
  bool _menu = false;                                // the main menu's player: plays "Menu" at creation
};

}  // namespace game
