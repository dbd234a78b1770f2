// Routines: C++20 coroutines owned by a component and resumed by the scheduler.
//
//   Routine Blink() {
//     co_await Seconds{0.1f};      // game time: slow motion stretches it, time scale 0 holds it
//     co_await RealSeconds{0.2f};  // real time: runs on while the game is paused
//     co_await NextFrame{};
//     co_await FadeOut();          // another routine, run to its end before this one goes on
//   }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <utility>

namespace engine {

class Time;

struct Seconds {
  float value;
};
struct RealSeconds {
  float value;
};
struct NextFrame {};

class Routine {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, NextFrame, GameTime, RealTime, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double until = 0;          // GameTime/RealTime: resume once the clock reaches this
    long long frame = 0;       // NextFrame: the frame in which the routine waited
    Handle child;              // Child: the routine being awaited
    Handle parent;             // set on a child: the routine awaiting it
    const Time* time = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
      promise_type& promise;
      bool await_ready() const noexcept { return false; }
      void await_suspend(Handle) const noexcept {}
      void await_resume() const noexcept { promise.wait = Wait::None; }
    };
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(NextFrame);

    // Owns the awaited routine for as long as the co_await lasts.
    struct ChildAwaiter {
      Handle child;
      explicit ChildAwaiter(Handle h) : child(h) {}
      ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() const noexcept { return !child || child.done(); }
      bool await_suspend(Handle parent);
      void await_resume() noexcept;
    };
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Done() const { return !_handle || _handle.done(); }

  // Scheduler side.
  void Bind(const Time& time) { if (_handle) _handle.promise().time = &time; }
  // Resumes the innermost awaited routine if its wait is over and carries completions up to
  // the outer routines. Returns false once the whole routine has ended.
  bool Step();

private:
  friend struct promise_type;
  explicit Routine(Handle h) : _handle(h) {}
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter(std::exchange(child._handle, {}));
}

}  // namespace engine
