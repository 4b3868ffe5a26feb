#include "app/WindowRun.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/sdl/RenderSystem.h"
#include "platform/render/sdl/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// A frame longer than this (a dragged window, a debugger stop) is stepped as this long, so the
// balls never jump through the board.
constexpr double longestStep = 0.1;

Clock::duration FramePeriod(const World& world) {
    const int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
    return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / rate));
}

// Everything a window run wires into the world, unwired again when the run ends.
class WindowSession {
public:
    WindowSession(World& world, Window& window, bool sound)
        : world(world),
          window(window),
          render(world, window),
          input(world, ScreenMetrics::Full(glm::vec2(window.pixelSize()))),
          audio(sound) {
        world.inputPhase = [this] { input.BeginFrame(); };
        world.renderPhase = [this] { render.Render(); };
    }
    ~WindowSession() {
        world.inputPhase = nullptr;
        world.renderPhase = nullptr;
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    int Run(const WindowOptions& options);

private:
    bool HandleEvents();
    void Frame();

    World& world;
    Window& window;
    RenderSystem render;
    Input input;
    AudioSystem audio;
    Clock::time_point lastFrame = Clock::now();
    bool paused = false;
};

bool WindowSession::HandleEvents() {
    const WindowEvents events = window.Poll(input);
    if (events.quitRequested) return false;
    if (events.minimized && !paused) {
        paused = true;
        world.SendApplicationPause(true);
    }
    if (events.restored && paused) {
        paused = false;
        world.SendApplicationPause(false);
        lastFrame = Clock::now();  // the time spent minimised is not a frame step
    }
    if (events.resized) input.SetScreen(ScreenMetrics::Full(glm::vec2(window.pixelSize())));
    return true;
}

void WindowSession::Frame() {
    const Clock::time_point now = Clock::now();
    const double step = std::min(Seconds(now - lastFrame).count(), longestStep);
    lastFrame = now;
    world.Step(step);
    render.Present();
}

int WindowSession::Run(const WindowOptions& options) {
    const Clock::time_point start = Clock::now();
    Clock::time_point nextFrame = start;
    std::int64_t frames = 0;
    while (HandleEvents()) {
        if (paused) {
            window.WaitForEvent(100);
            nextFrame = Clock::now();
            continue;
        }
        Frame();
        ++frames;
        const double elapsed = Seconds(Clock::now() - start).count();
        if (options.quitAfterSeconds > 0 && elapsed >= options.quitAfterSeconds) break;
        // Deadlines, not sleeps of a frame's length: the rate holds even when frames vary.
        nextFrame += FramePeriod(world);
        const Clock::time_point now = Clock::now();
        if (nextFrame < now - FramePeriod(world)) nextFrame = now;
        std::this_thread::sleep_until(nextFrame);
    }
    if (options.reportFrameRate) {
        const double elapsed = Seconds(Clock::now() - start).count();
        spdlog::info("{} frames in {:.2f} s: {:.1f} frames per second", frames, elapsed,
                     elapsed > 0 ? frames / elapsed : 0.0);
    }
    return 0;
}

}  // namespace

int RunWindow(World& world, const WindowOptions& options) {
    WindowSettings settings;
    settings.title = options.title;
    settings.size = {options.width, options.height};
    settings.fullscreen = options.fullscreen;
    settings.softwareRenderer = options.softwareRenderer;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        spdlog::debug("No window: {}", error);
        return noDisplayExitCode;
    }
    WindowSession session(world, *window, options.sound);
    return session.Run(options);
}
