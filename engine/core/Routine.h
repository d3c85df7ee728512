#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

// A long-running operation a routine can wait on (a scene load).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual float progress() const = 0;  // 0..1
  virtual bool isDone() const = 0;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { none, seconds, unscaledSeconds, frame, async } kind = Kind::none;
  double seconds = 0;
  std::shared_ptr<const AsyncOperation> operation;
};

// A timed routine: a C++20 coroutine run by the engine on a component.
//   Routine Blink::flash() { show(); co_await wait(0.5f); hide(); }
// It is started through Component::startRoutine, which runs its first step at once.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume after `seconds` of the world's time (in the first frame whose time has reached it): a
// world that stands still (Time.h) holds the routine.
inline detail::WaitAwaiter wait(double seconds) { return {{RoutineWait::Kind::seconds, seconds, nullptr}}; }
// Resume after `seconds` of the frame's own time, which goes on while the world stands still:
// for what is not the world's, such as a scene change behind the loading screen.
inline detail::WaitAwaiter waitUnscaled(double seconds) {
  return {{RoutineWait::Kind::unscaledSeconds, seconds, nullptr}};
}
// Resume in the next frame.
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::frame, 0, nullptr}}; }
// Resume in the first frame after the operation is done.
inline detail::WaitAwaiter until(std::shared_ptr<const AsyncOperation> op) {
  return {{RoutineWait::Kind::async, 0, std::move(op)}};
}
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
detail::WaitAwaiter operator co_await(const std::shared_ptr<Op>& op) {
  return until(op);
}

// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
