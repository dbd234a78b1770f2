// Clip loading: WAV in its common sample formats, the committed OGG fixture, conversion to the
// mixer's rate, errors that name the file, and the cache of clips by resource path.
#include "AudioTestSupport.h"

#include "platform/audio/AudioClipCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace engine;
using namespace audiotest;

namespace {

// Checks how sound files become clips, from decoding up to the cache. Most tests write small WAV
// files into a TempFolder, sometimes patch their bytes, and load them at the mixer's rate; the OGG
// cases start from this fixture, whole, cut or altered. Failures are compared by their text, since
// an error has to name the file or sound it concerns. The cache tests add lookup by sound path,
// sharing of loaded clips, and the difference between Load, which throws, and Find, which returns
// null.
const std::string kOggFixture =
    std::string(CITRUS_SOURCE_DIR) + "/tests/data/audio/tone440.ogg";  // 0.1 s, mono, 22050 Hz, peak 0.5

// The message of the exception `load` throws, or "" when it does not throw.
std::string ErrorOf(const std::function<void()>& load) {
  // Only std::runtime_error is turned into text; another exception type escapes and fails the
  // test. Callers search the result for a path or phrase, so a load that wrongly succeeds gives an
  // empty text and fails the search too.
  try {
    load();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(AudioClip, LoadsWavInEachSampleFormatAsStereoAtTheMixerRate) {
  struct Case {
    const char* name;
    int formatTag, bits, channels, rate;
    float tolerance;
  };
  // The tolerances follow the sample formats: a 16-bit step is about 0.00003 and an 8-bit step
  // about 0.008, and WriteWav cuts values off instead of rounding them. Floats are stored exactly.
  const Case cases[] = {
      {"pcm16-stereo", 1, 16, 2, kRate, 1e-4f},       {"float-stereo", 3, 32, 2, kRate, 1e-6f},
      {"pcm16-mono", 1, 16, 1, kRate, 1e-4f},         {"pcm8-mono", 1, 8, 1, kRate, 1.0f / 64},
      {"pcm16-mono-24k", 1, 16, 1, kRate / 2, 1e-4f},
  };
  TempFolder folder("audio-wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 40 frames: left rises, right falls (mono files carry the left values on both sides).
    std::vector<float> samples;
    // The largest value is 39/50 = 0.78, which stays inside the -1 to 1 range WriteWav expects.
    for (int i = 0; i < 40; ++i) {
      samples.push_back(i / 50.0f);
      if (c.channels == 2) samples.push_back(-i / 50.0f);
    }
    const auto path = folder.path / (std::string(c.name) + ".wav");
    WriteWav(path, c.formatTag, c.bits, c.channels, c.rate, samples);

    const auto clip = AudioClip::LoadFile(path.string(), kRate);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_EQ(clip->SampleRate(), kRate);
    // Whole-number division, so the rates in the table must divide the mixer's rate. At 24000 Hz
    // the scale is 2 and 40 source frames become 80.
    const int scale = kRate / c.rate;
    ASSERT_EQ(clip->FrameCount(), 40 * scale);
    EXPECT_DOUBLE_EQ(clip->LengthSeconds(), 40.0 / c.rate);
    // The last source frame has no successor to blend towards, so its output frames are left out.
    // With scale 2, frame 3 lies at source position 1.5 and should read 1.5/50 = 0.03, halfway
    // between 0.02 and 0.04.
    for (int f = 0; f < clip->FrameCount() - scale; ++f) {
      // At half the rate, odd frames fall halfway between two source frames.
      const float expected = static_cast<float>(f) / scale / 50.0f;
      ASSERT_NEAR(clip->Left(f), expected, c.tolerance) << "frame " << f;
      ASSERT_NEAR(clip->Right(f), c.channels == 2 ? -expected : expected, c.tolerance) << "frame " << f;
    }
  }
}

// A mixer that never mixes needs only each sound's length: measuring a WAV must give exactly
// the frames decoding it gives (resampled lengths, partial samples and frames included), or
// refuse it with the same error.
TEST(AudioClip, MeasuringAWavGivesTheLengthOrTheErrorDecodingGives) {
  struct Case {
    const char* name;
    int formatTag, bits, channels, rate, frames;
    int strayBytes;  // bytes added to the end of the data chunk
  };
  // Lengths and rates are chosen so that resampling does not come out even, and two files end
  // inside a sample or a frame. The 100 Hz file is there for its error: both ways must refuse it
  // alike.
  const Case cases[] = {
      {"pcm16-mono", 1, 16, 1, kRate, 37, 0},       {"pcm16-stereo-44k", 1, 16, 2, 44100, 40, 0},
      {"pcm8-mono-11k", 1, 8, 1, 11025, 33, 0},     {"float-stereo-22k", 3, 32, 2, 22050, 1, 0},
      {"pcm16-half-sample", 1, 16, 1, kRate, 20, 1}, {"pcm16-stereo-part-frame", 1, 16, 2, 44100, 20, 3},
      {"rate-100", 1, 16, 1, 100, 10, 0},
  };
  // Puts a length or an error into one string, so a single comparison covers both outcomes and
  // also catches one way failing where the other succeeds.
  const auto outcome = [](const std::function<std::shared_ptr<const AudioClip>()>& load) {
    try {
      return "frames " + std::to_string(load()->FrameCount());
    } catch (const std::runtime_error& e) {
      return std::string("error ") + e.what();
    }
  };
  TempFolder folder("audio-measure");
  std::vector<std::pair<std::string, std::vector<char>>> files;
  for (const Case& c : cases) {
    const auto path = folder.path / (std::string(c.name) + ".wav");
    WriteWav(path, c.formatTag, c.bits, c.channels, c.rate, std::vector<float>(c.frames * c.channels, 0.25f));
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (c.strayBytes > 0) {
      bytes.insert(bytes.end(), c.strayBytes, '\x11');
      // Lengths are little-endian, so this is the lowest byte of the four at offset 40. The larger
      // stray case has 20 frames of 4 bytes plus 3, which makes 83 here and 119 in the RIFF
      // length, so neither byte overflows into the next.
      bytes[40] = static_cast<char>(bytes[40] + c.strayBytes);  // the data chunk's length (under 256)
      bytes[4] = static_cast<char>(bytes[4] + c.strayBytes);    // the RIFF chunk's
    }
    files.emplace_back(c.name, std::move(bytes));
  }
  files.emplace_back("garbage", std::vector<char>{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'});
  auto claimsTooMuch = files.front().second;
  // Offset 43 holds the highest byte of the data length, so the claim rises from 74 bytes to over
  // two billion while the file keeps its size.
  claimsTooMuch[43] = static_cast<char>(0x7f);
  files.emplace_back("claims-too-much", claimsTooMuch);

  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const auto data = std::as_bytes(std::span(bytes));
    // Both ways get the same name and path, because the error texts compared below may contain
    // them.
    const std::string decoded = outcome([&] { return AudioClip::DecodeWav(data, name, kRate, name); });
    const std::string measured = outcome([&] {
      auto clip = AudioClip::MeasureWav(data, name, kRate, name);
      // Runs only if measuring succeeded; a refused file leaves the lambda by its exception and is
      // judged by the text alone.
      EXPECT_TRUE(clip->IsLengthOnly());
      EXPECT_EQ(clip->Frames(), nullptr);
      return clip;
    });
    EXPECT_EQ(measured, decoded);
  }
  // Anchors the comparison to a known number, as two equal but wrong lengths would pass above. The
  // second file has 40 frames at 44100 Hz: 40 * 48000 / 44100 = 43.5, which must come out as 44.
  EXPECT_EQ(outcome([&] { return AudioClip::MeasureWav(std::as_bytes(std::span(files[1].second)), "", kRate, ""); }),
            "frames 44") << "44.1 kHz frames at 48 kHz";
}

TEST(AudioClip, LoadsTheOggFixture) {
  const auto clip = AudioClip::LoadFile(kOggFixture, kRate);
  EXPECT_EQ(clip->Name(), "tone440");
  EXPECT_NEAR(clip->LengthSeconds(), 0.1, 0.002);
  float peak = 0;
  for (int f = 0; f < clip->FrameCount(); ++f) {
    // Takes the size of the largest swing in either direction. Vorbis is lossy, so the peak is
    // compared with a wide margin, while left and right must match exactly.
    peak = std::max(peak, std::fabs(clip->Left(f)));
    ASSERT_EQ(clip->Left(f), clip->Right(f)) << "mono is heard on both sides";
  }
  EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(AudioClip, LoadingErrorsNameTheFile) {
  TempFolder folder("audio-bad");
  const std::string garbageWav = (folder.path / "garbage.wav").string();
  const std::string garbageOgg = (folder.path / "garbage.ogg").string();
  const std::string textFile = (folder.path / "notes.txt").string();
  // The same text under three extensions, so each kind of file name is tried with content that is
  // no sound.
  for (const auto& path : {garbageWav, garbageOgg, textFile}) std::ofstream(path) << "not a sound at all";
  const std::string missing[] = {(folder.path / "missing.wav").string(), (folder.path / "missing.ogg").string()};
  for (const std::string& path : {garbageWav, garbageOgg, textFile, missing[0], missing[1]}) {
    const std::string error = ErrorOf([&] { AudioClip::LoadFile(path, kRate); });
    EXPECT_NE(error.find(path), std::string::npos) << "error for " << path << ": '" << error << "'";
  }
  // A missing file must be told apart from one that exists but cannot be decoded.
  EXPECT_NE(ErrorOf([&] { AudioClip::LoadFile(missing[0], kRate); }).find("not found"), std::string::npos);
}

TEST(AudioClip, DamagedOggFilesAreRefusedNamingTheFileOrDecodeToSound) {
  std::ifstream in(kOggFixture, std::ios::binary);
  const std::vector<char> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(good.size(), 200u);
  // Cut short at every header boundary region, and single bytes flipped across the whole file
  // (headers, codebooks, audio packets): each is refused with the file's name or decodes to
  // in-range samples, and nothing is read or written out of bounds (the sanitize build checks).
  std::vector<std::pair<std::string, std::vector<char>>> cases;
  // Seven cuts, from an empty file to one that lacks only its last byte; the count at the end of
  // the test relies on there being seven.
  for (std::size_t cut : {std::size_t{0}, std::size_t{4}, std::size_t{27}, std::size_t{58}, good.size() / 3,
                          good.size() / 2, good.size() - 1})
    cases.emplace_back("cut at " + std::to_string(cut), std::vector<char>(good.begin(), good.begin() + cut));
  // Every seventh byte keeps the number of decodes moderate and still reaches all parts of the
  // file. XOR with a nonzero value changes the byte whatever it was.
  for (std::size_t at = 0; at < good.size(); at += 7) {
    auto bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x5a);
    cases.emplace_back("byte " + std::to_string(at) + " flipped", bad);
  }
  TempFolder folder("audio-damaged");
  int refused = 0;
  for (const auto& [label, bytes] : cases) {
    SCOPED_TRACE(label);
    const std::string path = (folder.path / "damaged.ogg").string();
    // One path serves all cases, so the old content is truncated first. The temporary stream
    // closes with the statement, before LoadFile opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    try {
      const auto clip = AudioClip::LoadFile(path, kRate);
      // The comparison is also false for NaN, so a sample that is not a number fails here as well.
      for (int f = 0; f < clip->FrameCount(); ++f) ASSERT_LE(std::fabs(clip->Left(f)), 1.0f);
    } catch (const std::runtime_error& e) {
      ++refused;
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // A lower bound only: a flipped byte may be refused or still decode, and both are accepted.
  EXPECT_GE(refused, 7) << "at least every cut file is refused";
}

// A WAV whose data chunk claims 3 GB in a file of a few hundred bytes once made the decoder
// ask for 3 GB before reading a sample.
TEST(AudioClip, RefusesWavChunksLargerThanTheFile) {
  TempFolder folder("audio-chunk");
  const auto path = folder.path / "claims-too-much.wav";
  WriteWav(path, 1, 16, 1, kRate, std::vector<float>(100, 0.1f));
  // Opened for reading and writing, because opening for output alone would empty the file instead
  // of patching it.
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(40);  // the data chunk's length
  // Lowest byte first this reads 0xb2d00000, or 2,999,975,936 bytes, where the file really holds
  // 100 samples of 2 bytes.
  const char huge[4] = {0, 0, static_cast<char>(0xd0), static_cast<char>(0xb2)};
  file.write(huge, 4);
  // Closing writes the patch out; otherwise LoadFile could still see the original length.
  file.close();
  const std::string error = ErrorOf([&] { AudioClip::LoadFile(path.string(), kRate); });
  EXPECT_NE(error.find("damaged WAV"), std::string::npos) << error;
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST(AudioClip, RefusesSampleRatesNoRealSoundHas) {
  TempFolder folder("audio-rate");
  // Two rates too low and one too high. Apart from the rate these are well-formed files, so the
  // error must quote the rate itself.
  for (int rate : {1, 100, 400000}) {
    const auto path = folder.path / ("rate" + std::to_string(rate) + ".wav");
    WriteWav(path, 1, 16, 1, rate, std::vector<float>(10, 0.1f));
    const std::string error = ErrorOf([&] { AudioClip::LoadFile(path.string(), kRate); });
    EXPECT_NE(error.find("sample rate " + std::to_string(rate)), std::string::npos) << error;
  }
}

TEST(AudioClipCache, LoadsBySoundPathOnceAndPrefersWav) {
  TempFolder root("audio-content");
  std::filesystem::create_directories(root.path / "sounds" / "sfx");
  WriteWav(root.path / "sounds" / "sfx" / "Beep.wav", 1, 16, 1, kRate, std::vector<float>(30, 0.25f));
  std::filesystem::copy_file(kOggFixture, root.path / "sounds" / "sfx" / "Tone.ogg");
  std::filesystem::copy_file(kOggFixture, root.path / "sounds" / "sfx" / "Beep.ogg");  // shadowed by the .wav

  AudioClipCache cache(root.path.string(), kRate);
  const auto beep = cache.Load("sfx/Beep");
  EXPECT_EQ(beep->Name(), "sfx/Beep");
  // The length tells which file was used: the WAV has 30 frames, while the OGG of the same name
  // lasts 0.1 s, about 4800 frames at this rate.
  EXPECT_EQ(beep->FrameCount(), 30);
  // Compares the shared pointers, so a second decode with equal content would fail.
  EXPECT_EQ(cache.Load("sfx/Beep"), beep) << "decoded once, then shared";
  EXPECT_NEAR(cache.Load("sfx/Tone")->LengthSeconds(), 0.1, 0.002);

  AudioClipCache lengths(root.path.string(), kRate, AudioClipCache::kStreamFromSeconds, ClipContent::LengthOnly);
  EXPECT_TRUE(lengths.Load("sfx/Beep")->IsLengthOnly());
  EXPECT_EQ(lengths.Load("sfx/Beep")->FrameCount(), 30);
  EXPECT_EQ(lengths.Load("sfx/Tone")->FrameCount(), cache.Load("sfx/Tone")->FrameCount()) << ".ogg loads as before";

  const auto made = ConstantClip(0.1f);
  // There is no synth folder on disk, so Find can only return this clip from the cache itself.
  cache.Add("synth/Hum", made);
  EXPECT_EQ(cache.Find("synth/Hum"), made);
}

TEST(AudioClipCache, RefusesMissingSoundsAndPathsOutsideTheSoundsFolder) {
  TempFolder root("audio-content");
  std::filesystem::create_directories(root.path / "sounds");
  // A readable sound just above the sounds folder: without the path check, "../Outside" would load
  // and give no error.
  WriteWav(root.path / "Outside.wav", 1, 16, 1, kRate, std::vector<float>(10, 0.1f));
  AudioClipCache cache(root.path.string(), kRate);
  for (const std::string path : {"sfx/Nothing", "../Outside", "/etc/passwd", "sfx/./Beep", ""}) {
    const std::string error = ErrorOf([&] { cache.Load(path); });
    // The quotes belong to the search, so the message has to name exactly the path that was asked
    // for and not a longer one containing it.
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << "error for '" << path << "': '" << error << "'";
    EXPECT_EQ(cache.Find(path), nullptr);
  }
  EXPECT_NE(ErrorOf([&] { cache.Load("sfx/Nothing"); }).find((root.path / "sounds" / "sfx" / "Nothing").string()),
            std::string::npos)
      << "the file looked for is named too";
  // Failed lookups through Load or Find must not leave entries behind.
  EXPECT_EQ(cache.Size(), 0u);
}

TEST(AudioClipCache, ABadSoundFileIsSkippedWithAWarningNamingIt) {
  TempFolder root("audio-content");
  std::filesystem::create_directories(root.path / "sounds" / "sfx");
  // Starts with the four letters that open an Ogg page, so a look at the signature alone would
  // accept it; the failure has to come from reading what follows.
  std::ofstream(root.path / "sounds" / "sfx" / "Broken.ogg") << "OggS but not really";
  AudioClipCache cache(root.path.string(), kRate);
  EXPECT_EQ(cache.Find("sfx/Broken"), nullptr);
  // Asked for after Find has already given null: Load must still throw, and name the file with its
  // extension.
  EXPECT_NE(ErrorOf([&] { cache.Load("sfx/Broken"); }).find("Broken.ogg"), std::string::npos);
}
