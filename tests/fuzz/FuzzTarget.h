// FuzzTarget: one entry point per fuzz target, written once and built two ways. With
// CITRUS_LIBFUZZER (the clang build of tools/fuzz.sh) the target becomes libFuzzer's
// LLVMFuzzerTestOneInput; otherwise it joins a table that the replay test runs over the
// target's corpus and crash files in every ./check.
//
//   CITRUS_FUZZ_TARGET(Clip) {     // data, size: the input
//     ...
//     return 0;
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace citrus_fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// Every target linked into this binary, by name (the corpus folder's name).
inline std::map<std::string, Entry>& Targets() {
  static std::map<std::string, Entry> targets;
  return targets;
}

struct Registration {
  Registration(const char* name, Entry entry) { Targets()[name] = entry; }
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace citrus_fuzz

#ifdef CITRUS_LIBFUZZER
#define CITRUS_FUZZ_TARGET(name)                                                                   \
  static int FuzzOne##name(const std::uint8_t* data, std::size_t size);                           \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {             \
    return FuzzOne##name(data, size);                                                              \
  }                                                                                                \
  static int FuzzOne##name(const std::uint8_t* data, std::size_t size)
#else
#define CITRUS_FUZZ_TARGET(name)                                                                   \
  static int FuzzOne##name(const std::uint8_t* data, std::size_t size);                           \
  static const ::citrus_fuzz::Registration kFuzzRegistration##name{#name, &FuzzOne##name};         \
  static int FuzzOne##name(const std::uint8_t* data, std::size_t size)
#endif
