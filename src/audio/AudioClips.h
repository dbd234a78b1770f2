// AudioClips: one named entry of a sound or music table — its variants, volume and loop flag.
#pragma once

#include "platform/core/Fields.h"

#include <string>
#include <vector>

namespace game {

struct AudioClips {
  std::string name;               // the name callers play
  float volume = 1.0f;            // entry volume, 0..1
  bool loop = false;              // the channel's loop flag while this entry plays
  std::vector<std::string> clip;  // variants (clip resource paths under sounds/); one is drawn per play

  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(name);
    FIELD(volume);
    FIELD(loop);
    FIELD(clip);
  }
};

}  // namespace game
