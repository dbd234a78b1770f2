// ObjectWriter: writes an object tree as an object description (the format ObjectBuilder
// reads), with every component's fields through its DescribeFields list.
#pragma once

#include "platform/resources/JsonFieldWriter.h"

#include <nlohmann/json.hpp>

namespace engine {

class Object;

class ObjectWriter {
public:
  explicit ObjectWriter(JsonFieldWriter::NameReference nameReference) : _nameReference(std::move(nameReference)) {}

  // Objects and components waiting for removal are left out.
  nlohmann::json Write(const Object& root) const;

private:
  JsonFieldWriter::NameReference _nameReference;
};

}  // namespace engine
