// TypeSlot: a small number per type, handed out on first use, for tables indexed by type (the
// runtime's services, a scene's systems and component lists). Looking one up is an index into
// a vector, where a std::type_index key hashes the type's whole name on every lookup.
#pragma once

#include <cstddef>

namespace engine {

namespace detail {
inline std::size_t NextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}
}  // namespace detail

template <class T> std::size_t TypeSlot() {
  static const std::size_t slot = detail::NextTypeSlot();
  return slot;
}

}  // namespace engine
