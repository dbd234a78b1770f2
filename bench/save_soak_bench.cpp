// Soak of the saved progress under kill -9: each iteration a child process saves through
// DataFunctions in a loop and is killed at a random moment; the store must then open intact
// and hold the last value the child had committed (or the one after). 1 000 kills a run; for a
// longer soak: build/release/bench/save_soak_bench --benchmark_repetitions=20
#include "config/DataFunctions.h"
#include "platform/prefs/EncryptedStore.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::EncryptedStore;
using game::DataFunctions;

void KillDuringSaves(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("citrus-save-soak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path store = dir / "save.dat", key = dir / "save.key";
  { EncryptedStore(store, key).SetInt("Counter", 0); }
  std::mt19937 random(7);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int committed = 0;
  long rounds = 0, lost = 0;
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) state.SkipWithError("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      EncryptedStore s(store, key);
      DataFunctions::Bind(&s);
      const int ready = -1;
      if (::write(fds[1], &ready, sizeof ready) != sizeof ready) ::_exit(5);
      for (int value = DataFunctions::GetIntData("Counter") + 1;; ++value) {
        if (!DataFunctions::SaveData("Counter", value)) ::_exit(4);
        if (::write(fds[1], &value, sizeof value) != sizeof value) ::_exit(5);
      }
    }
    ::close(fds[1]);
    int value = 0;
    if (::read(fds[0], &value, sizeof value) != sizeof value) state.SkipWithError("the child did not start");
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    while (::read(fds[0], &value, sizeof value) == sizeof value) committed = value;
    ::close(fds[0]);
    EncryptedStore s(store, key);
    const int counter = s.GetInt("Counter");
    if (s.LoadedFrom() != EncryptedStore::Origin::Primary || (counter != committed && counter != committed + 1)) ++lost;
    committed = counter;
    ++rounds;
  }
  state.counters["rounds"] = static_cast<double>(rounds);
  state.counters["lost"] = static_cast<double>(lost);
  if (lost) state.SkipWithError("a committed value was lost");
  fs::remove_all(dir);
}
BENCHMARK(KillDuringSaves)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
