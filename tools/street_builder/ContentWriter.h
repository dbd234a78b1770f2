// ContentWriter: writes an object tree the way the hand-written content reads — values the
// loader takes as defaults left out, numbers rounded to what the eye can tell, rotations as
// Euler degrees — one object without children to a line, so a rebuilt street diffs readably.
#pragma once

#include <string>

namespace game::ContentWriter {

// `dump` is engine::Resources::Dump's text of the tree.
std::string Write(const std::string& dump);

}  // namespace game::ContentWriter
