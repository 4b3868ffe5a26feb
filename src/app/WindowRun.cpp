#include "app/WindowRun.h"

#include <spdlog/spdlog.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/host/FixedStepClock.h"
#include "app/host/Game.h"
#include "app/replay/Recorder.h"
#include "platform/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/sdl/RenderSystem.h"
#include "platform/render/sdl/Window.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// 0.1 s of game a frame at most: a longer stall is dropped (see FixedStepClock), so the balls
// never jump through the board and a slow machine does not spiral.
constexpr int maxStepsPerFrame = 6;

// The world's screen follows the window's pixels; the layout and the pointer read it from there.
ScreenMetrics ScreenOf(World& world, const Window& window) {
    world.screen.SetSize(glm::vec2(window.pixelSize()));
    return world.screen.metrics();
}

Clock::duration FramePeriod(const World& world) {
    const int rate = world.time.targetFrameRate > 0 ? world.time.targetFrameRate : 60;
    return std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / rate));
}

// What the frame-rate report says about a run: how often the picture changed and how evenly the
// steps came.
struct FrameStats {
    std::int64_t frames = 0;  // presented: at least one step ran
    std::int64_t steps = 0;
    std::int64_t framesWithoutStep = 0;
    std::int64_t framesWithSeveralSteps = 0;
    double longestFrame = 0;

    void Count(double seconds, int stepsRun) {
        steps += stepsRun;
        if (stepsRun == 0) ++framesWithoutStep;
        if (stepsRun > 1) ++framesWithSeveralSteps;
        if (stepsRun > 0) ++frames;
        longestFrame = std::max(longestFrame, seconds);
    }
    void Log(double elapsed) const {
        const double rate = elapsed > 0 ? frames / elapsed : 0.0;
        spdlog::info(
            "{} frames and {} steps in {:.2f} s: {:.1f} frames per second, {:.2f} ms a frame "
            "(longest {:.2f} ms), {} frames without a step, {} with several",
            frames, steps, elapsed, rate, frames > 0 ? 1000 * elapsed / frames : 0.0,
            1000 * longestFrame, framesWithoutStep, framesWithSeveralSteps);
    }
};

// Everything a window run wires into the world, unwired again when the run ends.
class WindowSession {
public:
    // Without a game, the world's scene must already be loaded.
    WindowSession(World& world, Game* game, Window& window, const WindowOptions& options)
        : game(game),
          world(world),
          window(window),
          options(options),
          render(world, window),
          input(world, ScreenOf(world, window)),
          audio(false) {
        world.inputPhase = [this] { input.BeginFrame(); };
        world.renderPhase = [this] { RenderPhase(); };
    }
    ~WindowSession() {
        world.inputPhase = nullptr;
        world.renderPhase = nullptr;
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    int Run();
    // The parts of Run, for a loop that is not ours (a browser's): Begin once, then Frame until
    // it returns false, then Finish, which returns the exit code.
    bool Begin();
    bool Frame();
    int Finish();

private:
    bool HandleEvents();
    void SetPaused(bool paused);
    void RenderPhase();
    void RunSteps(int steps);
    void WaitForNextFrame();

    Game* game;
    World& world;
    Window& window;
    const WindowOptions& options;
    RenderSystem render;
    Input input;
    AudioSystem audio;
    std::unique_ptr<Recorder> recorder;
    FixedStepClock clock{Game::fixedStep, maxStepsPerFrame};
    Clock::time_point start;
    Clock::time_point lastFrame;
    Clock::time_point nextFrame;
    FrameStats stats;
    bool paused = false;
    bool drawThisStep = true;  // only the last step of a frame is drawn
    bool screenshotFailed = false;
};

bool WindowSession::HandleEvents() {
    const WindowEvents events = window.Poll(input);
    if (events.quitRequested) return false;
    if (events.minimized && !paused) SetPaused(true);
    if (events.restored && paused) SetPaused(false);
    if (events.resized) input.SetScreen(ScreenOf(world, window));
    return true;
}

void WindowSession::SetPaused(bool pause) {
    paused = pause;
    if (recorder) recorder->Paused(pause);
    world.SendApplicationPause(pause);
    if (pause) return;
    clock.Reset();  // the time spent minimised is not owed to the game
    lastFrame = nextFrame = Clock::now();
}

// Inside the step, where a replay draws too: before the frame's destroys and scene load.
void WindowSession::RenderPhase() {
    if (options.screenshot && world.time.frameCount() == options.screenshotAtStep) {
        const FileWriteResult written = render.SaveScreenshot(*options.screenshot);
        if (written) {
            spdlog::info("Step {} drawn to {}", options.screenshotAtStep,
                         options.screenshot->string());
            return;
        }
        screenshotFailed = true;
        spdlog::error("Could not write the screenshot {}: {}", options.screenshot->string(),
                      written.error);
    }
    if (drawThisStep) render.Render();
}

void WindowSession::RunSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        drawThisStep = i == steps - 1;
        world.Step(Game::fixedStep);
    }
}

// Deadlines, not sleeps of a frame's length: the rate holds even when frames vary.
void WindowSession::WaitForNextFrame() {
    nextFrame += FramePeriod(world);
    const Clock::time_point now = Clock::now();
    if (nextFrame < now - FramePeriod(world)) nextFrame = now;
    std::this_thread::sleep_until(nextFrame);
}

int WindowSession::Run() {
    if (!Begin()) return 1;
    while (Frame()) {
        if (paused)
            window.WaitForEvent(100);
        else
            WaitForNextFrame();
    }
    return Finish();
}

bool WindowSession::Begin() {
    if (game && options.record) {
        std::string error;
        recorder = Recorder::Open(*options.record, *game, input, error);
        if (!recorder) {
            std::cerr << "pyramid: cannot write the replay " << options.record->string() << ": "
                      << error << "\n";
            return false;
        }
    }
    if (game) {
        game->Start();  // the first step, drawn
        render.Present();
    }
    start = Clock::now();
    lastFrame = nextFrame = start;
    return true;
}

bool WindowSession::Frame() {
    if (!HandleEvents()) return false;
    if (paused) return true;
    const Clock::time_point now = Clock::now();
    const double elapsed = Seconds(now - lastFrame).count();
    lastFrame = now;
    const int steps = clock.StepsFor(elapsed);
    stats.Count(elapsed, steps);
    RunSteps(steps);
    if (steps > 0) render.Present();
    // The time is up once the next frame would come after it: waiting a frame only to close
    // kept every timed run open a frame longer (the whole of a run of a few milliseconds).
    if (options.quitAfterSeconds > 0 &&
        Seconds(nextFrame + FramePeriod(world) - start).count() >= options.quitAfterSeconds)
        return false;
    // After the first frame: the loudspeaker, and the sounds not made yet, one a frame, in
    // time the frame would spend waiting anyway, so that no play waits for a long clip.
    if (options.sound) audio.OpenDevice();
    if (audio.hasDevice()) world.sounds.MakeNext();
    return true;
}

int WindowSession::Finish() {
    if (options.reportFrameRate) stats.Log(Seconds(Clock::now() - start).count());
    const int code = screenshotFailed ? 1 : 0;
    return recorder ? recorder->Finish(code) : code;
}

#ifdef __EMSCRIPTEN__
// The browser runs the loop, one frame a callback, and main's stack is gone by the second frame:
// the window and the session live on the heap until the run ends.
struct BrowserRun {
    WindowOptions options;  // the session holds it by reference
    std::unique_ptr<Window> window;
    std::unique_ptr<WindowSession> session;
};

void BrowserFrame(void* argument) {
    auto* run = static_cast<BrowserRun*>(argument);
    if (run->session->Frame()) return;
    run->session->Finish();
    emscripten_cancel_main_loop();
    delete run;
}

int RunInBrowser(std::unique_ptr<Window> window, World& world, Game* game,
                 const WindowOptions& options) {
    auto* run = new BrowserRun{options, std::move(window), nullptr};
    run->session = std::make_unique<WindowSession>(world, game, *run->window, run->options);
    if (!run->session->Begin()) {
        delete run;
        return 1;
    }
    // 0: at the display's own rate; 1: never returns, the browser's loop takes over.
    emscripten_set_main_loop_arg(BrowserFrame, run, 0, 1);
    return 0;
}
#endif

int RunWindowSession(World& world, Game* game, const WindowOptions& options) {
    WindowSettings settings;
    settings.title = options.title;
    settings.size = {options.width, options.height};
    settings.fullscreen = options.fullscreen;
    settings.renderer = options.renderer;
    if (options.screenshot && settings.renderer == RendererChoice::automatic) {
        // The picture is to equal a replay's, which the software renderer draws.
        spdlog::info("A screenshot is asked for: drawing with the software renderer");
        settings.renderer = RendererChoice::software;
    }
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        spdlog::debug("No window: {}", error);
        return noDisplayExitCode;
    }
#ifdef __EMSCRIPTEN__
    return RunInBrowser(std::move(window), world, game, options);
#else
    WindowSession session(world, game, *window, options);
    return session.Run();
#endif
}

}  // namespace

int RunWindow(Game& game, const WindowOptions& options) {
    return RunWindowSession(game.world, &game, options);
}

int RunWindow(World& world, const WindowOptions& options) {
    return RunWindowSession(world, nullptr, options);
}
