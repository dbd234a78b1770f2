// Parsing of authored text alignments.
#include "platform/ui/TextAlignment.h"

#include <array>
#include <utility>

namespace engine {

// Turns an authored name into an alignment by splitting it into a vertical word followed by a
// horizontal one, each looked up in a small table. The match is case-sensitive and must use up the
// whole name.
std::optional<TextAlignment> TextAlignment::Parse(const std::string& name) {
  static const std::array<std::pair<const char*, VerticalAlign>, 5> verticals = {{{"Upper", VerticalAlign::Top},
                                                                                  {"Top", VerticalAlign::Top},
                                                                                  {"Middle", VerticalAlign::Middle},
                                                                                  {"Lower", VerticalAlign::Bottom},
                                                                                  {"Bottom", VerticalAlign::Bottom}}};
  static const std::array<std::pair<const char*, HorizontalAlign>, 3> horizontals = {
      {{"Left", HorizontalAlign::Left}, {"Center", HorizontalAlign::Center}, {"Right", HorizontalAlign::Right}}};
  for (auto& [vName, v] : verticals) {
    std::string prefix = vName;
    if (name.rfind(prefix, 0) != 0) continue;
    // What follows the vertical word must equal a horizontal one: "TopLeft" leaves "Left" and
    // matches, while "Top" leaves an empty string and ends as nullopt.
    std::string rest = name.substr(prefix.size());
    for (auto& [hName, h] : horizontals)
      if (rest == hName) return TextAlignment{h, v};
  }
  return std::nullopt;
}

}  // namespace engine
