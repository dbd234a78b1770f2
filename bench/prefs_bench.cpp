// Cost of storage: one SetInt on the encrypted store (a full durable commit), opening the
// store at start, and saving the plain preferences. Runs in a scratch directory under TMPDIR.
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Scratch {
public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "citrus-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  DataPaths Paths() const { return DataPaths(_path.string(), {}, "/"); }

private:
  fs::path _path;
};

// A store about the size of a late game: per-fighter upgrade and purchase keys.
void Fill(EncryptedStore& store, int keys) {
  for (int i = 0; i < keys; ++i) store.SetInt(std::to_string(i % 30) + ".ChHUC" + std::to_string(i), i);
}

// The price of a button handler that spends oranges: reload under the lock, encrypt, write,
// fsync, backup link, rename, fsync of the directory.
void StoreSetInt(benchmark::State& state) {
  Scratch scratch;
  EncryptedStore store(scratch.Paths());
  Fill(store, static_cast<int>(state.range(0)));
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("Oranges", ++value));
  state.SetLabel(std::to_string(state.range(0)) + " keys");
}
BENCHMARK(StoreSetInt)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

void StoreOpen(benchmark::State& state) {
  Scratch scratch;
  const DataPaths paths = scratch.Paths();
  {
    EncryptedStore store(paths);
    Fill(store, static_cast<int>(state.range(0)));
  }
  for (auto _ : state) {
    EncryptedStore store(paths);
    benchmark::DoNotOptimize(store.GetInt("Oranges"));
  }
}
BENCHMARK(StoreOpen)->Arg(200)->Unit(benchmark::kMicrosecond);

void PlainSave(benchmark::State& state) {
  Scratch scratch;
  PlainPreferences prefs(scratch.Paths());
  prefs.SetInt("RateCounter", 1);
  prefs.SetFloat("Volume", 0.5f);
  prefs.SetString("Language", "en");
  for (auto _ : state) benchmark::DoNotOptimize(prefs.Save());
}
BENCHMARK(PlainSave)->Unit(benchmark::kMicrosecond);

}  // namespace
