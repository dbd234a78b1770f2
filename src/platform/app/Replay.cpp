// Replay: the file format, the state checksum and the build and content fingerprints.
#include "platform/app/Replay.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <elf.h>
#include <link.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

// FNV-1a, 64 bits: small, fast enough for a frame's state and for files read once.
struct Fnv {
  // The standard start value; together with the multiplier it fixes every checksum and
  // fingerprint, so changing either makes existing recordings disagree.
  std::uint64_t hash = 14695981039346656037ull;
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  // Hashes the value's bytes as they lie in memory, so T must have no padding, whose content is
  // not defined. Floats compare by bits: 0.0 and -0.0 hash differently.
  template <class T> void Value(const T& value) { Bytes(&value, sizeof value); }
  // One step for all eight bytes; the result differs from Bytes over the same data, so the two
  // cannot be swapped without changing the checksum.
  void Word(std::uint64_t word) { hash = (hash ^ word) * 1099511628211ull; }
  std::string Hex() const {
    // Sixteen hex digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
  }
};

bool HashFile(const std::filesystem::path& file, Fnv& fnv) {
  // Adds to the hash it is given; a file that cannot be opened leaves that hash untouched.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::array<char, 1 << 16> buffer;
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually comes up short and sets the fail state, so gcount decides how much is
    // hashed; the rest of the buffer is stale.
    fnv.Bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return true;
}

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("replay " + file.string() + ": " + why);
}

}  // namespace

std::uint32_t StateChecksum(const Scene& scene, const Runtime& runtime, int format) {
  Fnv fnv;
  // Clock and random generator go in first, so two runs can differ here even when every object
  // stands in the same place.
  fnv.Value(runtime.GetTime().GameTime());
  fnv.Value(runtime.GetRandom().Peek());
  // Checksums in a format 1 recording were made this way, so this branch has to keep its fields,
  // their order and the final fold exactly.
  if (format == 1) {
    for (const auto& object : scene.Objects()) {
      // Objects on their way out do not count, here or in the newer form below.
      if (object->IsPendingRemoval()) continue;
      fnv.Value(object->ActiveSelf());
      fnv.Value(object->LocalPosition());
      fnv.Value(object->LocalRotation());
    }
    return static_cast<std::uint32_t>(fnv.hash ^ (fnv.hash >> 32));
  }
  // Eight bytes a step instead of one: a street has thousands of objects, and hashing them byte
  // by byte cost more than the frame's whole simulation.
  auto pair = [](float a, float b) {
    // The first float fills the upper half and the second the lower: pair(1.0f, 2.0f) is
    // 0x3f80000040000000. The cast before the shift matters, since shifting a 32-bit value by 32
    // is undefined.
    return std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b);
  };
  for (const auto& object : scene.Objects()) {
    if (object->IsPendingRemoval()) continue;
    // Three position values, four rotation values and the active flag make eight floats, so
    // exactly four words per object. Objects are hashed in scene order, so a different order gives
    // a different checksum.
    const Vec3& p = object->LocalPosition();
    const Quat& q = object->LocalRotation();
    fnv.Word(pair(p.x, p.y));
    fnv.Word(pair(p.z, q.x));
    fnv.Word(pair(q.y, q.z));
    fnv.Word(pair(q.w, object->ActiveSelf() ? 1.0f : 0.0f));
  }
  // The words went in whole: fold the high bits down before the halves are joined.
  std::uint64_t h = fnv.hash;
  // Multiplication carries only upwards, so the first float of each pair never reaches the low 32
  // bits of the hash. Cutting it to 32 bits without these steps would miss changes in p.x, p.z,
  // q.y and q.w.
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

namespace {

// The linker's build id of the main program (a hash of its code and data), as hex; empty when
// the program has none.
std::string ProgramBuildId() {
  std::string id;
  // The walk ends at the first callback that returns non-zero. Both exits return 1, so the shared
  // libraries that follow are never looked at.
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) -> int {
        // The first entry is the main program.
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& header = info->dlpi_phdr[i];
          if (header.p_type != PT_NOTE) continue;
          // Segment addresses are relative to where the program was loaded, so the load address is
          // added.
          const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr);
          const unsigned char* end = p + header.p_memsz;
          // A note segment is a chain of records: a header, then the name, then the data, the last
          // two each padded to four bytes. The loop stops when no full header fits any more.
          while (p + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
            const unsigned char* name = p + sizeof(ElfW(Nhdr));
            // Rounds up to a multiple of four: 4 stays 4, 5 becomes 8.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            // The size of 4 includes the terminator, which the comparison checks as well. Other
            // owners may use the same type number, so the name must match too.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::equal(name, name + 4, "GNU")) {
              auto* text = static_cast<std::string*>(out);
              char hex[3];
              // Each byte becomes two digits, so a 20-byte id gives 40.
              for (unsigned k = 0; k < note->n_descsz; ++k) {
                std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                *text += hex;
              }
              return 1;
            }
            p = desc + ((note->n_descsz + 3) & ~3u);
          }
        }
        return 1;
      },
      &id);
  return id;
}

}  // namespace

std::string BuildFingerprint() {
  std::string version =
#ifdef CITRUS_VERSION
      CITRUS_VERSION;
#else
      "dev";
#endif
  const std::string id = ProgramBuildId();
  // Gives the version, a plus sign and the id, for example "dev+unknown" for a build without
  // either.
  return version + "+" + (id.empty() ? std::string("unknown") : id);
}

std::string ContentFingerprint(const std::filesystem::path& contentRoot) {
  // Paths are gathered first and hashed after sorting, because a directory walk has no fixed order
  // and the hash depends on order.
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(contentRoot, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const auto relative = std::filesystem::relative(it->path(), contentRoot);
    // Recordings are left out, so saving one inside the content folder does not change the
    // fingerprint it was made with.
    if (*relative.begin() == "replays") continue;
    files.push_back(relative);
  }
  std::sort(files.begin(), files.end());
  Fnv fnv;
  for (const auto& relative : files) {
    const std::string name = relative.generic_string();
    // The extra byte is the name's terminator. It separates name from content, so "ab" holding "c"
    // and "a" holding "bc" do not feed the same bytes.
    fnv.Bytes(name.data(), name.size() + 1);
    HashFile(contentRoot / relative, fnv);
  }
  return fnv.Hex();
}

void Replay::Save(const std::filesystem::path& file) const {
  using nlohmann::json;
  // Frames are stored as parallel lists, one per field, instead of one object per frame; entry i
  // of every list belongs to frame i, so each pass of the loop must add to all of them.
  json frames = json::object();
  json& dt = frames["dt"] = json::array();
  json& held = frames["held"] = json::array();
  json& lr = frames["left_right"] = json::array();
  json& ud = frames["up_down"] = json::array();
  json& check = frames["checksum"] = json::array();
  json& focused = frames["focused"] = json::array();
  for (const ReplayFrame& f : _frames) {
    dt.push_back(f._dt);
    held.push_back(f._controls._held);
    lr.push_back(f._controls._axes.Get(Axis::LeftRight));
    ud.push_back(f._controls._axes.Get(Axis::UpDown));
    check.push_back(f._checksum);
    focused.push_back(f._focused ? 1 : 0);
  }
  // The number's form carries its type: an integer is written as 2 and a float as 2.0, and Load
  // tells them apart by that.
  json progress = json::object();
  for (const auto& [key, value] : _progress)
    std::visit([&, &key = key](auto v) { progress[key] = v; }, value);
  json out = {{"replay", _format}, {"build", _build},  {"content", _content}, {"seed", _seed},
              {"scene", _scene},   {"width", _width},  {"height", _height},   {"options", _options},
              {"progress", progress}, {"frames", frames}};
  // Writing goes to a neighbour in the same folder, so the rename replaces the target in one step
  // and a failed write leaves an earlier recording as it was.
  const auto temporary = std::filesystem::path(file.string() + ".part");
  {
    // The inner block closes the stream before the rename.
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    if (!stream) Refuse(file, "cannot be written");
    stream << out.dump() << "\n";
    // Buffered data may fail only now, on a full disk for instance; checking here keeps a cut-off
    // file from being renamed into place.
    if (!stream.flush()) Refuse(file, "cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) Refuse(file, "cannot be written: " + error.message());
}

Replay Replay::Load(const std::filesystem::path& file) {
  using nlohmann::json;
  std::ifstream stream(file, std::ios::binary);
  if (!stream) Refuse(file, "cannot be read");
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // check turns into a plain message.
  json in = json::parse(stream, nullptr, false);
  if (in.is_discarded() || !in.is_object()) Refuse(file, "is not a replay (not a JSON object)");
  if (!in.contains("replay") || !in["replay"].is_number_integer()) Refuse(file, "is not a replay (no \"replay\" format)");
  const int format = in["replay"].get<int>();
  // The format is checked before any other field is read, so a file from another format is refused
  // by number and not as damaged.
  if (format < kOldestFormat || format > kFormat)
    Refuse(file, "has format " + in["replay"].dump() + "; this build reads formats " + std::to_string(kOldestFormat) +
                     " to " + std::to_string(kFormat));
  Replay replay;
  // Kept so that the checksums can be recomputed with the matching form of StateChecksum.
  replay._format = format;
  // A missing key or a wrong type throws json::exception, and the one catch below reports it with
  // the file's path. Refuse throws a runtime_error, which that catch does not take, so its own
  // messages pass through unchanged.
  try {
    replay._build = in.at("build").get<std::string>();
    replay._content = in.at("content").get<std::string>();
    replay._seed = in.at("seed").get<std::uint64_t>();
    replay._scene = in.at("scene").get<std::string>();
    replay._width = in.at("width").get<int>();
    replay._height = in.at("height").get<int>();
    replay._options = in.at("options").get<std::map<std::string, std::string>>();
    for (const auto& [key, value] : in.at("progress").items()) {
      // Integers are tested first because is_number accepts them too: 3 loads as an int32, 3.0 as
      // a float.
      if (value.is_number_integer())
        replay._progress[key] = value.get<std::int32_t>();
      else if (value.is_number())
        replay._progress[key] = value.get<float>();
      else
        Refuse(file, "saved value \"" + key + "\" is not a number");
    }
    const json& frames = in.at("frames");
    const json &dt = frames.at("dt"), &held = frames.at("held"), &lr = frames.at("left_right"),
               &ud = frames.at("up_down");
    replay._checked = frames.contains("checksum");
    // Without checksums the dt list stands in, so the length test below passes for it; its values
    // are never read as checksums, because _checked is false.
    const json& check = replay._checked ? frames.at("checksum") : frames.at("dt");
    const std::size_t count = dt.size();
    // The loop below indexes every list up to count, so they must all match before the first frame
    // is read.
    if (held.size() != count || lr.size() != count || ud.size() != count || check.size() != count)
      Refuse(file, "frame lists of different lengths");
    const json* focused = frames.contains("focused") ? &frames.at("focused") : nullptr;  // absent: always focused
    if (focused && focused->size() != count) Refuse(file, "frame lists of different lengths");
    replay._frames.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      ReplayFrame& f = replay._frames[i];
      // A time of zero is accepted; a negative or non-finite one is refused with the frame's
      // index.
      f._dt = dt[i].get<double>();
      // Any measured time is possible (a stalled window); the clock cuts long frames itself.
      if (!(f._dt >= 0 && std::isfinite(f._dt))) Refuse(file, "frame " + std::to_string(i) + " has no valid frame time");
      f._controls._held = held[i].get<std::uint32_t>();
      f._controls._axes.Set(Axis::LeftRight, lr[i].get<float>());
      f._controls._axes.Set(Axis::UpDown, ud[i].get<float>());
      if (replay._checked) f._checksum = check[i].get<std::uint32_t>();
      if (focused) f._focused = (*focused)[i].get<int>() != 0;
    }
  } catch (const json::exception& e) {
    Refuse(file, std::string("damaged: ") + e.what());
  }
  // Only a bare name passes: "street" is accepted, while "a/b", "a\b" and "../street" are refused.
  if (replay._scene.find_first_of("/\\") != std::string::npos || replay._scene.find("..") != std::string::npos)
    Refuse(file, "names the scene \"" + replay._scene + "\", which is not a scene name");
  return replay;
}

}  // namespace engine
