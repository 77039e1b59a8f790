#pragma once
// Routines: functions that wait in game seconds, resumed by the frame loop.
//
//   Routine StartGame() { co_await waitSeconds(1); engine().loadScene("Scene1"); }
//   engine().startRoutine(object(), StartGame());
//
// A routine runs at once up to its first wait. Waits count scaled game time, so they
// stand still at time scale 0. A routine stops for good when its object is removed or
// becomes inactive.
#include <coroutine>
#include <exception>
#include <utility>

namespace fb {

class Routine {
public:
    struct promise_type {
        double wakeAt = 0;  ///< game time at which the current wait is over
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }
    /// Gives up ownership of the coroutine (the engine takes it).
    Handle release() { return std::exchange(m_handle, {}); }

private:
    Handle m_handle;
};

/// Awaitable: suspends the routine for the given seconds of scaled game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// A wait of the given seconds of scaled game time, for co_await.
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }

}  // namespace fb
