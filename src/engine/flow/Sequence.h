// Timed sequences: coroutines that wait a frame, some seconds or a condition and then go on.
//
//     Sequence Blink(Light& light) {
//         for (int i = 0; i < 3; ++i) {
//             light.SetEnabled(false);
//             co_await Seconds{0.2f};
//             light.SetEnabled(true);
//             co_await NextFrame{};
//         }
//     }
//     StartSequence(*this, Blink(*light));
//
// A sequence belongs to an owner component (see SequenceScheduler.h) and resumes in the frame's
// after-update phase. The awaitables below, and other sequences, can only be awaited inside a
// Sequence.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/flow/SequenceFrames.h"

namespace mobtown {

/// What a suspended sequence waits for; read by the scheduler once a frame.
struct SequenceWait {
    enum class Kind : uint8_t { None, Frame, GameTime, RealTime, Condition };
    Kind kind = Kind::None;
    int64_t suspendedFrame = 0;           ///< never resumes in the frame it suspended in
    double until = 0.0;                   ///< game or real time, seconds, for the two timed kinds
    bool (*test)(const void*) = nullptr;  ///< for Condition: the predicate, type-erased
    const void* testContext = nullptr;
};

/// The return type of a timed sequence coroutine. Move-only; owns the coroutine frame until it is
/// handed to StartSequence or awaited. A sequence that is never started or awaited never runs.
/// Awaiting one sequence inside another runs it at once, as a step of the outer one, and goes on
/// when it has finished; stopping the outer sequence stops the inner one with it.
class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceWait wait;
        std::exception_ptr failure;
        promise_type* root = this;  // the outermost sequence, the one the scheduler holds
        Handle leaf;                // for the root: the innermost sequence running now
        Handle parent;              // the sequence that awaits this one, if any

        // Frames come from the kept ones (SequenceFrames.h), so a sequence started in play
        // allocates nothing once one as large has run.
        static void* operator new(std::size_t size) { return flow::AllocateSequenceFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            flow::FreeSequenceFrame(frame, size);
        }

        Sequence get_return_object() {
            leaf = Handle::from_promise(*this);
            return Sequence(leaf);
        }
        std::suspend_always initial_suspend() noexcept { return {}; }  // started or awaited later
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            // An inner sequence hands control back to the one awaiting it; the outermost stops
            // for the scheduler to free it.
            std::coroutine_handle<> await_suspend(Handle self) const noexcept {
                promise_type& p = self.promise();
                if (!p.parent) return std::noop_coroutine();
                p.root->leaf = p.parent;
                return p.parent;
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    /// Awaiting a sequence: `co_await Sub(...)` inside a Sequence.
    struct Awaiter {
        Handle inner;
        Awaiter(Handle h) : inner(h) {}
        Awaiter(Awaiter&& o) noexcept : inner(std::exchange(o.inner, {})) {}
        Awaiter(const Awaiter&) = delete;
        ~Awaiter() {
            if (inner) inner.destroy();  // also when the outer sequence is stopped meanwhile
        }
        bool await_ready() const noexcept { return !inner; }
        Handle await_suspend(Handle outer) const noexcept {
            promise_type& p = inner.promise();
            p.parent = outer;
            p.root = outer.promise().root;
            p.root->leaf = inner;
            return inner;  // runs at once, up to its first wait
        }
        void await_resume() const {
            if (inner.promise().failure) std::rethrow_exception(inner.promise().failure);
        }
    };
    Awaiter operator co_await() && { return Awaiter(Release()); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
int64_t CurrentFrame();
double CurrentGameTime();
double CurrentRealTime();

inline void Suspend(Sequence::Handle h, SequenceWait::Kind kind, double until = 0.0) {
    SequenceWait& w = h.promise().wait;
    w.kind = kind;
    w.suspendedFrame = CurrentFrame();
    w.until = until;
    w.test = nullptr;
    w.testContext = nullptr;
}
}  // namespace detail

/// Waits until the after-update phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::Suspend(h, SequenceWait::Kind::Frame); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled by Time::timeScale, so a scale of 0 holds it). Always at
/// least until the next frame, even for 0 or less.
struct Seconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, SequenceWait::Kind::GameTime, detail::CurrentGameTime() + seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of real time, unaffected by the time scale (for menus shown while paused).
struct RealSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, SequenceWait::Kind::RealTime, detail::CurrentRealTime() + seconds);
    }
    void await_resume() const noexcept {}
};

/// Waits until game time reaches `time` (seconds since the start); for schedules that must not drift.
struct UntilGameTime {
    double time = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::Suspend(h, SequenceWait::Kind::GameTime, time); }
    void await_resume() const noexcept {}
};

/// Goes on at once when `predicate()` is already true; else checks it once a frame, in the
/// after-update phase, and resumes in the first frame it is true. The predicate lives in the
/// coroutine frame, so checking it allocates nothing.
template <typename Predicate>
struct Until {
    Predicate predicate;
    bool await_ready() { return static_cast<bool>(predicate()); }
    void await_suspend(Sequence::Handle h) const {
        detail::Suspend(h, SequenceWait::Kind::Condition);
        h.promise().wait.test = [](const void* p) {
            return static_cast<bool>((*static_cast<Predicate*>(const_cast<void*>(p)))());
        };
        h.promise().wait.testContext = &predicate;
    }
    void await_resume() const noexcept {}
};
template <typename Predicate>
Until(Predicate) -> Until<Predicate>;

}  // namespace mobtown
