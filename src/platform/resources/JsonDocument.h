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

namespace detail {

// Builds the document as the library's own parser does and refuses the first object or list
// that opens kMaxDepth deep. (The parser's per-event callback would check the same, but it
// calls through a std::function for every value of the file: a street parsed 40 % slower.)
class DepthLimitedBuilder {
public:
  using Json = nlohmann::json;
  DepthLimitedBuilder(Json& result, const std::string& file) : _dom(result, true), _file(file) {}

  bool null() { return _dom.null(); }
  bool boolean(bool value) { return _dom.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return _dom.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return _dom.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return _dom.number_float(value, text); }
  bool string(Json::string_t& value) { return _dom.string(value); }
  bool binary(Json::binary_t& value) { return _dom.binary(value); }
  bool key(Json::string_t& value) { return _dom.key(value); }
  bool start_object(std::size_t elements) {
    Open();
    return _dom.start_object(elements);
  }
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t elements) {
    Open();
    return _dom.start_array(elements);
  }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  template <class Exception> bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return _dom.parse_error(position, token, error);  // throws it
  }

private:
  void Open() {
    if (_depth >= kMaxDepth)
      throw std::runtime_error(_file + ": objects and lists nest more than " + std::to_string(kMaxDepth) +
                               " levels deep");
    ++_depth;
  }
  nlohmann::detail::json_sax_dom_parser<Json> _dom;
  const std::string& _file;
  int _depth = 0;  // objects and lists open
};

}  // namespace detail

// Parses `text`. Throws std::runtime_error starting with `file` when the text is not JSON,
// holds a number outside the range of a double, or nests objects and lists more than
// kMaxDepth deep.
inline nlohmann::json Parse(std::string_view text, const std::string& file) {
  try {
    nlohmann::json result;
    detail::DepthLimitedBuilder builder(result, file);
    nlohmann::json::sax_parse(text, &builder);
    return result;
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(file + ": not valid JSON: " + e.what());
  } catch (const nlohmann::json::out_of_range& e) {
    throw std::runtime_error(file + ": a number is out of range: " + e.what());
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(file + ": cannot be read as JSON: " + e.what());
  }
}

}  // namespace engine::JsonDocument
