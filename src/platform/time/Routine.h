#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/memory/SmallBlockPool.h"
#include "platform/time/Coroutine.h"

class Component;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

// A timed routine: a C++20 coroutine owned by a component. Write it as a member function returning
// Routine and start it with Component::StartCoroutine; it runs at once up to its first co_await.
//
//     Routine CubeController::SpawnBall() {
//         ...
//         co_await WaitForSeconds(RemoteVariables::jumpSpeed);
//     }
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // A frame per routine started, thousands a volley: from the pool, not malloc.
        static void* operator new(std::size_t size) { return SmallBlockPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            SmallBlockPool::Free(frame, size);
        }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // The scheduler takes the coroutine over; the Routine object is empty afterwards.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle, {}); }

private:
    std::coroutine_handle<promise_type> handle;
};

// The awaitable forms of a wait. Each suspends the routine; the scheduler resumes it on the first
// frame that satisfies the wait, never in the frame it started waiting.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

// Seconds of game time: frozen while the time scale is 0.
inline RoutineAwaiter WaitForSeconds(double seconds) {
    return {{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
// Seconds of real time: runs on while the game is paused.
inline RoutineAwaiter WaitForSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
inline RoutineAwaiter WaitForNextFrame() { return {{RoutineWait::Kind::NextFrame, 0, {}}}; }
// Checked once a frame, from the next frame on.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}
inline RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

struct RoutineState;

// Names one started routine, to stop it or to ask whether it still runs. Empty handles are fine to
// stop.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<RoutineState> state;
};

// A routine can wait for another one to finish: co_await WaitForRoutine(StartCoroutine(...)).
inline RoutineAwaiter WaitForRoutine(RoutineHandle routine) {
    return WaitWhile([routine] { return routine.IsRunning(); });
}
