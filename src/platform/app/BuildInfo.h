// BuildInfo: what `--version` reports and the log's first lines name — the game's version and
// how this binary was built.
#pragma once

#include <string>

namespace engine::BuildInfo {

std::string Version();    // "0.1.0"
std::string Commit();     // "6496db7" (with "-dirty" for uncommitted changes), or "unknown"
std::string Compiler();   // "GCC 12.2.0"
std::string BuildType();  // "Release", "RelWithDebInfo", ... or "unspecified"
// "citrus-brawl 0.1.0\ncommit 6496db7, GCC 12.2.0, Release build\n"
std::string VersionText();

}  // namespace engine::BuildInfo
