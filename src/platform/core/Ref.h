// Ref<T>: a non-owning handle to a scene object or component that reads as empty once the
// target has been removed, so cross-object references never dangle.
#pragma once

#include <memory>

namespace engine {

// Base of everything a Ref can point at. The token lives exactly as long as the target.
class Tracked {
public:
  Tracked() : _lifeToken(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<char> LifeToken() const { return _lifeToken; }

private:
  std::shared_ptr<char> _lifeToken;  // expires when the target is destroyed
};

template <class T> class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target) {
    if (target) _token = static_cast<const Tracked*>(target)->LifeToken();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return _token.expired() ? nullptr : _target; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { *this = Ref(); }

private:
  T* _target = nullptr;
  std::weak_ptr<char> _token;
};

}  // namespace engine
