/*
 * Answers what this binary is, from macros fixed at compile time. VersionText joins the answers of
 * the other functions; none of them keeps state.
 */
#include "platform/app/BuildInfo.h"

// Written at build time by cmake/BuildCommit.cmake: defines CITRUS_COMMIT.
#include "BuildCommit.h"

#include <cstdio>

namespace engine::BuildInfo {

std::string Version() {
#ifdef CITRUS_VERSION
  return CITRUS_VERSION;
#else
  return "dev";
#endif
}

std::string Commit() {
  const std::string commit = CITRUS_COMMIT;
  return commit.empty() ? "unknown" : commit;
}

std::string Compiler() {
  // Clang defines __GNUC__ too, so it is tested first; otherwise it would be reported as GCC.
  char text[64];
#if defined(__clang__)
  std::snprintf(text, sizeof text, "Clang %d.%d.%d", __clang_major__, __clang_minor__, __clang_patchlevel__);
#elif defined(__GNUC__)
  std::snprintf(text, sizeof text, "GCC %d.%d.%d", __GNUC__, __GNUC_MINOR__, __GNUC_PATCHLEVEL__);
#else
  std::snprintf(text, sizeof text, "an unknown compiler");
#endif
  return text;
}

std::string BuildType() {
  // Undefined and defined-but-empty both end as an empty string here, so one test covers them.
  const std::string type =
#ifdef CITRUS_BUILD_TYPE
      CITRUS_BUILD_TYPE;
#else
      "";
#endif
  return type.empty() ? "unspecified" : type;
}

std::string VersionText() {
  return "citrus-brawl " + Version() + "\ncommit " + Commit() + ", " + Compiler() + ", " + BuildType() + " build\n";
}

}  // namespace engine::BuildInfo
