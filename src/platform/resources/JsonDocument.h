// JsonDocument: the one way the game parses a JSON file it did not write itself (content,
// preferences), so that every such file meets the same limits and its errors name the file.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::JsonDocument {

// Deeper nesting than any real file needs (the content goes to about 10). Every part of the
// game that walks a document recursively (the object builder, copies, dumps in messages)
// relies on this bound to stay within the stack.
inline constexpr int kMaxDepth = 64;

// Parses `text`. Throws std::runtime_error starting with `file` when the text is not JSON,
// holds a number outside the range of a double, or nests objects and lists more than
// kMaxDepth deep.
inline nlohmann::json Parse(std::string_view text, const std::string& file) {
  const auto limitDepth = [&file](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxDepth)
      throw std::runtime_error(file + ": objects and lists nest more than " + std::to_string(kMaxDepth) +
                               " levels deep");
    return true;
  };
  try {
    return nlohmann::json::parse(text, limitDepth);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": not valid JSON: " + e.what());
  } catch (const nlohmann::json::out_of_range& e) {
    throw std::runtime_error(file + ": a number is out of range: " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + ": cannot be read as JSON: " + e.what());
  }
}

}  // namespace engine::JsonDocument
