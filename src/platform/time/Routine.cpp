#include "platform/time/Routine.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "platform/time/RoutineScheduler.h"

void Routine::promise_type::unhandled_exception() {
    // The game's logic does not throw; an exception escaping a routine is a bug worth a loud stop.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        spdlog::critical("Unhandled exception in a timed routine: {}", e.what());
    } catch (...) {
        spdlog::critical("Unhandled exception in a timed routine");
    }
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->finished;
}

void RoutineHandle::Stop() {
    if (auto s = state.lock()) s->Finish();
}
