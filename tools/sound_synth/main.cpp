// sound_synth: renders every sound effect and music track of the game from code, normalizes
// them to the loudness targets of their category, writes the effects as WAV and the music as
// OGG Vorbis (through oggenc), and writes the manifest that lists them all.
//
//   sound_synth [--out <sounds folder>] [--seed <n>] [--only <name>] [--no-music]
//
// A full run replaces every .wav and .ogg in <out>/sfx and <out>/music; --only renders one
// effect or track (all its variants) and leaves the others alone.
#include "Effects.h"
#include "Loudness.h"
#include "Music.h"
#include "WavWriter.h"

#include "platform/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace soundsynth;

namespace {

struct Options {
  fs::path out = fs::path(CITRUS_CONTENT_DIR) / "sounds";
  std::uint64_t seed = 2024;
  std::string only;
  bool music = true;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--out")
      o.out = value();
    else if (arg == "--seed")
      o.seed = std::stoull(value());
    else if (arg == "--only")
      o.only = value();
    else if (arg == "--no-music")
      o.music = false;
    else
      throw std::runtime_error("unknown option " + arg + " (use --out, --seed, --only, --no-music)");
  }
  return o;
}

// FNV-1a, so each sound's random numbers depend only on its name, variant and the seed.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string ClipName(const EffectRecipe& recipe, int variant) {
  return recipe.variants == 1 ? recipe.name : recipe.name + "_" + std::to_string(variant);
}

// Reads the written file back through the engine's loader, so the figures are what the game
// hears (after 16-bit rounding and Vorbis encoding).
void Report(const fs::path& file, const std::string& clip) {
  const auto decoded = engine::AudioClip::LoadFile(file.string(), kRate);
  const std::vector<float> frames(decoded->Frames(), decoded->Frames() + decoded->FrameCount() * 2);
  const Levels l = Measure(frames, 2);
  std::printf("%-22s %6.2f s  peak %6.1f dB  rms %6.1f dB  rms(50ms) %6.1f dB\n", clip.c_str(),
              decoded->LengthSeconds(), l.peakDb, l.rmsDb, l.rmsPeakDb);
}

void EncodeOgg(const fs::path& wav, const fs::path& ogg) {
  // A fixed stream serial keeps the files identical from one run to the next.
  const std::string command = "oggenc --quiet --quality 4 --serial 1 -o '" + ogg.string() + "' '" + wav.string() + "'";
  if (std::system(command.c_str()) != 0)
    throw std::runtime_error("oggenc failed for " + ogg.string() + " (install vorbis-tools)");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = Parse(argc, argv);
    fs::create_directories(options.out / "sfx");
    fs::create_directories(options.out / "music");
    if (options.only.empty()) {
      // A full run owns both folders: files of sounds that no longer exist must not linger.
      for (const char* folder : {"sfx", "music"}) {
        if (std::string(folder) == "music" && !options.music) continue;
        for (const auto& entry : fs::directory_iterator(options.out / folder))
          if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") fs::remove(entry.path());
      }
    }
    nlohmann::ordered_json manifest;
    manifest["sampleRate"] = kRate;
    manifest["seed"] = options.seed;
    for (const LoudnessTarget& t : LoudnessTargets())
      manifest["categories"][t.category] = {{"peakDb", t.peakDb},
                                            {"rmsDb", t.rmsDb},
                                            {"measure", t.category == "music" ? "whole" : "window50ms"},
                                            {"minSeconds", t.minSeconds},
                                            {"maxSeconds", t.maxSeconds}};

    manifest["effects"] = nlohmann::json::array();
    for (const EffectRecipe& recipe : EffectRecipes()) {
      nlohmann::ordered_json entry = {{"name", recipe.name}, {"category", recipe.category}, {"use", recipe.use}};
      entry["clips"] = nlohmann::json::array();
      for (int variant = 1; variant <= recipe.variants; ++variant) {
        const std::string clip = "sfx/" + ClipName(recipe, variant);
        entry["clips"].push_back(clip);
        if (!options.only.empty() && options.only != recipe.name) continue;
        Rng rng(options.seed ^ Hash(clip));
        Mono sound = recipe.make(rng, variant);
        RemoveDc(sound);
        FadeOut(sound, 0.01);
        Normalize(sound, 1, TargetFor(recipe.category), false, false);
        WriteWav16((options.out / (clip + ".wav")).string(), sound, 1, kRate);
        Report(options.out / (clip + ".wav"), clip);
      }
      manifest["effects"].push_back(entry);
    }

    manifest["music"] = nlohmann::json::array();
    for (const Song& song : Songs()) {
      const std::string clip = "music/" + song.name;
      manifest["music"].push_back({{"name", song.name},
                                   {"clip", clip},
                                   {"loop", true},
                                   {"bpm", song.bpm},
                                   {"bars", song.bars},
                                   {"seconds", LoopSeconds(song)},
                                   {"mood", song.mood}});
      if (!options.music || (!options.only.empty() && options.only != song.name)) continue;
      std::vector<float> samples = RenderSong(song);
      Normalize(samples, 2, TargetFor("music"), true, true);
      const fs::path wav = fs::temp_directory_path() / ("sound_synth_" + song.name + ".wav");
      WriteWav16(wav.string(), samples, 2, kRate);
      EncodeOgg(wav, options.out / (clip + ".ogg"));
      fs::remove(wav);
      Report(options.out / (clip + ".ogg"), clip);
    }

    std::ofstream file(options.out / "manifest.json");
    file << manifest.dump(2) << "\n";
    if (!file) throw std::runtime_error("cannot write " + (options.out / "manifest.json").string());
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "sound_synth: " << e.what() << "\n";
    return 1;
  }
}
