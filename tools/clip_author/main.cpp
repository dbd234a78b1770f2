// clip_author: writes the fighters' animation content from code — every clip to
// <out>/clips/<Name>.json and the humanoid controller, with its state hooks, to
// <out>/Humanoid.controller.json. The output is deterministic.
//
//   clip_author [--out <animation folder>] [--check] [--list] [--markdown]
//
// --check compares instead of writing (exit 1 when a file differs or is missing); --list prints
// each clip's length, events and, for strikes, how far the striking fist or foot reaches
// forward at the impact; --markdown prints the clip table of docs/clips.md.
#include "Clips.h"
#include "ControllerGraph.h"
#include "Poses.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;
using namespace clipauthor;

namespace {

// Turns the clips and the controller built in code into JSON text and brings the files on disk
// into line with it. After Parse, main gathers the clips and refuses duplicate names, then either
// prints a listing and stops, or sends each document through Text and Emit. Emit compares before
// it writes, so the same path serves both a normal run and a check, and its result feeds the count
// of stale files. Exit code 1 means a check found differences; exceptions caught in main give 2.
struct Options {
  fs::path out = fs::path(CITRUS_CONTENT_DIR) / "animation";
  bool check = false;
  bool list = false;
  bool markdown = false;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out") {
      if (i + 1 >= argc) throw std::runtime_error("--out needs a folder");
      // Stepping i here consumes the folder, so the loop does not read it as an option. If --out
      // is repeated, the last one wins.
      o.out = argv[++i];
    } else if (arg == "--check") o.check = true;
    else if (arg == "--list") o.list = true;
    else if (arg == "--markdown") o.markdown = true;
    else throw std::runtime_error("unknown option " + arg + " (use --out, --check, --list, --markdown)");
  }
  return o;
}

// Compact, reviewable JSON: a key or any record of plain values on one line, lists of numbers
// inline, everything else one entry per line.
bool Flat(const nlohmann::ordered_json& j) {
  // An array is flat only when its elements are all plain values, so a list of lists is spread
  // over lines. Empty arrays and objects count as flat.
  if (j.is_array()) {
    for (const auto& e : j)
      if (e.is_structured()) return false;
    return true;
  }
  if (j.is_object()) {
    // An object may also hold flat arrays: {"a": 1, "b": [1, 2]} fits on one line, but a nested
    // object or [[1]] as a value breaks it up.
    for (const auto& [k, v] : j.items())
      if (v.is_object() || (v.is_array() && !Flat(v))) return false;
    return true;
  }
  return true;
}

void Write(std::string& out, const nlohmann::ordered_json& j, int depth) {
  // pad indents the closing bracket and inner the entries: at depth 1 that is 2 and 4 spaces.
  const std::string pad(std::size_t(depth) * 2, ' '), inner(std::size_t(depth + 1) * 2, ' ');
  if (Flat(j)) {
    if (!j.is_structured()) {
      out += j.dump();
      return;
    }
    const bool object = j.is_object();
    out += object ? "{" : "[";
    bool first = true;
    // Whatever a flat value holds is flat too, so the recursion stays on this line. For arrays
    // items() yields indices as keys, which is why k is written only for objects.
    for (const auto& [k, v] : j.items()) {
      if (!first) out += ", ";
      first = false;
      if (object) out += nlohmann::ordered_json(k).dump() + ": ";
      Write(out, v, depth + 1);
    }
    out += object ? "}" : "]";
    return;
  }
  // Plain values and empty containers were handled above, so there is at least one entry between
  // the brackets.
  const bool object = j.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (const auto& [k, v] : j.items()) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    if (object) out += nlohmann::ordered_json(k).dump() + ": ";
    Write(out, v, depth + 1);
  }
  out += "\n" + pad + (object ? "}" : "]");
}

std::string Text(const nlohmann::ordered_json& json) {
  std::string out;
  Write(out, json, 0);
  return out + "\n";
}

// Writes (or, checking, compares) one file; true when it was already up to date.
bool Emit(const fs::path& path, const std::string& text, bool check) {
  // Both streams are binary so that line endings are not translated; otherwise the comparison
  // could fail on a file just written.
  std::ifstream in(path, std::ios::binary);
  std::stringstream old;
  if (in) old << in.rdbuf();
  // A file that can't be opened counts as different, so a missing one is reported by a check and
  // created by a normal run.
  const bool same = in && old.str() == text;
  if (check) {
    if (!same) std::cerr << "out of date: " << path.string() << "\n";
    return same;
  }
  // An up-to-date file is left untouched, which also keeps its modification time.
  if (!same) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
  return same;
}

std::string EventList(const ClipSpec& clip) {
  std::string s;
  for (const auto& e : clip.Events()) {
    char time[16];
    std::snprintf(time, sizeof time, "%.2f", e._time);
    if (!s.empty()) s += ", ";
    s += e._function;
    // An event f with string argument x at 0.3 s reads "f(x) 0.30"; other kinds of argument are
    // not shown.
    if (e._arg == Event::Arg::String) s += "(" + e._string + ")";
    s += std::string(" ") + time;
  }
  return s;
}

// Forward reach (body z) of the furthest fist or foot at the clip's "Check4Hit".
float ReachAtImpact(const ClipSpec& clip, float& height) {
  // -1 marks "no such event". If the clip has several, the last one is measured.
  float at = -1;
  for (const auto& e : clip.Events())
    if (e._function == "Check4Hit") at = e._time;
  // Set before the early returns, so the caller gets a defined height even when there is nothing
  // to measure.
  height = 0;
  if (at < 0) return 0;
  const Key* key = nullptr;
  // The pose is taken from a key and not interpolated, so a key must lie within 0.0001 s of the
  // event; without one the reach is 0.
  for (const auto& k : clip.Keys())
    if (std::abs(k._time - at) < 1e-4f) key = &k;
  if (!key) return 0;
  float best = -1e9f;
  Vec3 hips = key->_pose._hips;
  // A grounded pose gets its hip height from the grounding offset plus its lift. This must come
  // before the loop, since the joint positions are worked out from hips.
  if (key->_pose._grounded) hips.y = GroundingOffset(key->_pose) + key->_pose._lift;
  for (AnimationBone b : {AnimationBone::LeftHand, AnimationBone::RightHand, AnimationBone::LeftFoot, AnimationBone::RightFoot}) {
    const Vec3 p = JointPosition(key->_pose, b, hips);
    if (p.z > best) best = p.z, height = p.y;
  }
  return best;
}

const char* KindName(ClipKind kind) {
  switch (kind) {
    case ClipKind::Locomotion: return "loop";
    case ClipKind::Strike: return "strike";
    case ClipKind::JumpStrike: return "jump strike";
    case ClipKind::Reaction: return "reaction";
    case ClipKind::Other: return "action";
  }
  // Reached only by a value outside the listed kinds.
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = Parse(argc, argv);
    const ClipBook clips = AllClips();
    // The clip's name becomes its file name, so two clips sharing one would overwrite each other.
    // This is checked in every mode, before any output.
    std::set<std::string> names;
    for (const auto& clip : clips)
      if (!names.insert(clip.Name()).second) throw std::runtime_error("two clips named " + clip.Name());

    // Listing returns before any file is touched, so --check has no effect beside it. With both
    // listing options given, the markdown table wins.
    if (options.list || options.markdown) {
      if (options.markdown) std::cout << "| clip | kind | length (s) | loops | events (s) | what |\n|---|---|---|---|---|---|\n";
      for (const auto& clip : clips) {
        char length[16];
        std::snprintf(length, sizeof length, "%.2f", clip.Length());
        if (options.markdown) {
          std::cout << "| `" << clip.Name() << "` | " << KindName(clip.Kind()) << " | " << length << " | "
                    << (clip.Loop() ? "yes" : "") << " | " << EventList(clip) << " | " << clip.Description() << " |\n";
          continue;
        }
        std::cout << clip.Name() << "  " << length << " s" << (clip.Loop() ? " loop" : "") << "  " << EventList(clip);
        float height = 0;
        // Jump strikes are a kind of their own and get no reach figure.
        if (clip.Kind() == ClipKind::Strike) {
          const float reach = ReachAtImpact(clip, height);
          std::printf("  reach %.2f at height %.2f", reach, height);
          std::fflush(stdout);
        }
        std::cout << "\n";
      }
      return 0;
    }

    int stale = 0;
    std::set<std::string> written;
    for (const auto& clip : clips) {
      const fs::path path = options.out / "clips" / (clip.Name() + ".json");
      // Remembered so that the folder scan below can tell generated files from strays.
      written.insert(path.filename().string());
      if (!Emit(path, Text(clip.ToJson()), options.check)) ++stale;
    }
    if (!Emit(options.out / "Humanoid.controller.json", Text(HumanoidController()), options.check)) ++stale;
    // Iterating a missing folder would throw, hence the test. Strays are only reported: they are
    // neither deleted nor counted as stale, so they don't affect the exit code.
    if (fs::exists(options.out / "clips"))
      for (const auto& entry : fs::directory_iterator(options.out / "clips"))
        if (!written.count(entry.path().filename().string()))
          std::cerr << "not made by clip_author: " << entry.path().string() << "\n";
    if (options.check) {
      if (stale) std::cerr << stale << " file(s) differ; run clip_author to regenerate\n";
      return stale ? 1 : 0;
    }
    // stale includes the controller, so it can be one more than the number of clips.
    std::cout << clips.size() << " clips and the humanoid controller in " << options.out.string() << " (" << stale
              << " changed)\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "clip_author: " << e.what() << "\n";
    return 2;
  }
}
