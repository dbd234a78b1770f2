// Replay: a recorded run — what started it (seed, scene, the game's options, the saved progress
// it began with) and, per frame, the frame time, the controls the game saw and a checksum of
// the game's state after the frame. Playing the frames back on the same build gives the same
// run, headless or in a window; on another build the checksums tell where it parts.
#pragma once

#include "platform/input/ControlFrame.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Runtime;
class Scene;

struct ReplayFrame {
  double _dt = 0;               // the frame time Runtime::Frame was given
  ControlFrame _controls;       // the keys and axes the game read in this frame
  std::uint32_t _checksum = 0;  // StateChecksum after the frame
  bool _focused = true;         // the window had the focus (the fight pauses without it)
};

struct Replay {
  // Written into every new file. Format 1 files (an older, slower state checksum) still play
  // and are checked with their own checksum; other formats are refused.
  static constexpr int kFormat = 2;
  static constexpr int kOldestFormat = 1;

  int _format = kFormat;     // the format of the file it was read from, and of its checksums

  std::string _build;        // the build that recorded it (BuildFingerprint)
  std::string _content;      // the content it ran on (ContentFingerprint)
  std::uint64_t _seed = 0;
  std::string _scene;        // the first scene
  int _width = 1280;         // the view the game laid out for (window or headless default)
  int _height = 720;
  std::map<std::string, std::string> _options;  // the game's own run options, by name
  std::map<std::string, std::variant<std::int32_t, float>> _progress;  // the saved progress at the start
  std::vector<ReplayFrame> _frames;
  // False for a file without checksums (controls written by hand or by a tool): it plays, but
  // nothing can say whether it still plays as it was meant to.
  bool _checked = true;

  // Writes the file (a temporary next to it, then renamed); throws std::runtime_error naming
  // the file when it cannot.
  void Save(const std::filesystem::path& file) const;
  // Throws std::runtime_error naming the file and what is wrong with it.
  static Replay Load(const std::filesystem::path& file);
};

// A checksum of what a frame changed in the game: every live object's on/off switch and local
// pose, the game clock and the shared random generator's position. Drawing plays no part.
// `format` is the replay format whose checksum to compute (format 1 hashed byte by byte).
std::uint32_t StateChecksum(const Scene& scene, const Runtime& runtime, int format = Replay::kFormat);

// This program: its version and a hash of its executable file.
std::string BuildFingerprint();
// A hash of every file under the content folder, by path and bytes, except recorded replays
// ("replays/"), so shipping a replay does not change the content it was recorded on.
std::string ContentFingerprint(const std::filesystem::path& contentRoot);

}  // namespace engine
