/*
 * Suspends and resumes nested coroutines. Each co_await records in the promise what the routine
 * waits for, and Step checks that record against the clock. Awaited routines form a chain of
 * parent and child handles; the innermost one is resumed and completions travel outward. Bind must
 * come before the first Step, since the waits read the clock.
 */
#include "platform/time/Routine.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The exception ends here: the routine goes to its final suspend and counts as done, so a parent
  // awaiting it carries on as after a normal end.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  wait = Wait::GameTime;
  until = time->GameTime() + s.value;
  return {*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
  wait = Wait::RealTime;
  until = time->RealTime() + s.value;
  return {*this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  frame = time->FrameCount();
  return {*this};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parent) {
  Handle c = child;
  c.promise().time = parent.promise().time;
  c.promise().parent = parent;
  c.resume();  // a child runs to its first wait at once, like a started routine
  // The child ended without waiting; returning false lets the parent go on without being
  // suspended.
  if (c.done()) return false;
  parent.promise().wait = Wait::Child;
  parent.promise().child = c;
  return true;
}

void Routine::promise_type::ChildAwaiter::await_resume() noexcept {
  if (child) {
    Handle parent = child.promise().parent;
    if (parent) {
      parent.promise().wait = Wait::None;
      parent.promise().child = {};
    }
  }
}

static bool WaitIsOver(const Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::Wait::None: return true;
    case Routine::Wait::NextFrame: return p.time->FrameCount() > p.frame;
    // The small margin absorbs rounding, so a clock a hair short of the target doesn't cost
    // another frame.
    case Routine::Wait::GameTime: return p.time->GameTime() + 1e-9 >= p.until;
    case Routine::Wait::RealTime: return p.time->RealTime() + 1e-9 >= p.until;
    case Routine::Wait::Child: return false;
  }
  return true;
}

bool Routine::Step() {
  if (Done()) return false;
  Handle innermost = _handle;
  while (innermost.promise().wait == Wait::Child && innermost.promise().child) innermost = innermost.promise().child;
  if (!WaitIsOver(innermost.promise())) return true;
  innermost.resume();
  // A finished child hands control back to its parent in the same step.
  while (innermost.done() && innermost != _handle) {
    // Read before the resume, which destroys the child's promise. If the parent starts another
    // wait, it isn't done and the loop stops there.
    Handle parent = innermost.promise().parent;
    parent.resume();  // the parent's awaiter frees the child
    innermost = parent;
  }
  return !_handle.done();
}

}  // namespace engine
