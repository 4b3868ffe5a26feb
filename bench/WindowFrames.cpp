// What a player pays for a frame: the game in a real window, paced at 60 frames a second as the
// window run paces it, in one situation, timed on the main thread's own CPU clock (the time it
// spends in the frame's steps, drawing and presenting; not the time it sleeps, nor the threads of
// a GL driver or of the display server). Beside it, in the same window and run, the floor: a
// whole frame copied, 185 ball sprites blended over it, and shown (see Floor).
//
//   WindowFrames --situation rest|cascade|wheel|floor --width W [--renderer R] [--frames N]
//                [--screenshot FILE]
//
// Prints one JSON object: cpuMs (median CPU of a frame), cpuMeanMs, frames, missed (frame
// slots of 1/60 s that passed without a picture), balls (mean on the board while timed) and the
// renderer used; drawMeanMs and presentMeanMs, the mean CPU of drawing and presenting a frame. Run
// it under a display (bench/report.py runs it under Xvfb).
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "GameSituation.h"
#include "app/host/FixedStepClock.h"
#include "platform/core/GameObject.h"
#include "platform/render/sdl/RenderSystem.h"
#include "platform/render/sdl/SpriteBlend.h"
#include "platform/render/sdl/Window.h"
#include "play/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double frameSeconds = 1.0 / 60.0;
constexpr int floorSprites = 185;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

struct Arguments {
    std::string situation = "rest";
    int width = 540;
    std::string renderer = "software";
    int frames = 240;
    int ballCountLevel = 26;
    std::string screenshot;  // instead of timing: the picture after 30 steps, one a frame
};

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--situation")
            a.situation = value;
        else if (flag == "--width")
            a.width = std::atoi(value.c_str());
        else if (flag == "--renderer")
            a.renderer = value;
        else if (flag == "--frames")
            a.frames = std::atoi(value.c_str());
        else if (flag == "--ball-count-level")
            a.ballCountLevel = std::atoi(value.c_str());
        else if (flag == "--screenshot")
            a.screenshot = value;
        else {
            std::cerr << "WindowFrames: unknown flag " << flag << "\n";
            std::exit(2);
        }
    }
    return a;
}

// The frames of a run, timed one by one, paced by deadlines as the window run paces them.
class FrameTimer {
public:
    template <typename Frame>
    void Run(int frames, Frame frame) {
        FixedStepClock clock(frameSeconds, 6);
        const Clock::time_point start = Clock::now();
        Clock::time_point last = start, next = start;
        for (int i = 0; i < frames; ++i) {
            const Clock::time_point now = Clock::now();
            const int steps = clock.StepsFor(std::chrono::duration<double>(now - last).count());
            last = now;
            const double before = ThreadCpuMs();
            frame(std::max(steps, 1));
            cpu.push_back(ThreadCpuMs() - before);
            if (steps > 1) missed += steps - 1;
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(frameSeconds));
            next += period;
            if (next < Clock::now() - period) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
    }
    nlohmann::json Report() {
        std::vector<double> sorted = cpu;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double c : cpu) sum += c;
        return {{"cpuMs", sorted.empty() ? 0.0 : sorted[sorted.size() / 2]},
                {"cpuMeanMs", cpu.empty() ? 0.0 : sum / cpu.size()},
                {"frames", cpu.size()},
                {"missed", missed}};
    }

private:
    std::vector<double> cpu;
    int missed = 0;
};

std::string RendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer) return "software";
    SDL_GetRendererInfo(renderer, &info);
    return info.name ? info.name : "";
}

// A round glowing ball of that many pixels across, ARGB8888.
std::vector<Uint32> BallSprite(int across) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(across) * across);
    for (int y = 0; y < across; ++y)
        for (int x = 0; x < across; ++x) {
            const float dx = (x + 0.5f) / across - 0.5f, dy = (y + 0.5f) / across - 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) * 2.f;
            const Uint32 alpha = d >= 1.f ? 0u : static_cast<Uint32>(255 * (1.f - d * d));
            pixels[y * across + x] = alpha << 24 | 0xFFE080u;
        }
    return pixels;
}

// The floor of a frame: the whole frame copied (on the software path a memcpy into the window's
// pixels, on a GPU a full-screen texture), 185 ball sprites blended over it (our own blend; on a
// GPU one call of textured quads) and the frame shown.
nlohmann::json Floor(Window& window, int frames) {
    const glm::ivec2 size = window.pixelSize();
    const int ball = std::max(8, size.x / 22);
    const std::vector<Uint32> sprite = BallSprite(ball);
    std::vector<std::uint16_t> rows;
    SpriteBlend::RowsInUse(sprite.data(), ball, ball, ball, rows);
    const std::vector<Uint32> frame(static_cast<std::size_t>(size.x) * size.y, 0xFF203050u);
    const auto at = [&](int i, int shift) {
        return glm::ivec2((i * 53 + shift) % (size.x - ball), (i * 97) % (size.y - ball));
    };
    SDL_Renderer* renderer = window.renderer();
    SDL_Texture* frameTexture = nullptr;
    SDL_Texture* ballTexture = nullptr;
    if (renderer) {
        frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, size.x, size.y);
        SDL_UpdateTexture(frameTexture, nullptr, frame.data(), size.x * 4);
        ballTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STATIC, ball, ball);
        SDL_UpdateTexture(ballTexture, nullptr, sprite.data(), ball * 4);
        SDL_SetTextureBlendMode(ballTexture, SDL_BLENDMODE_BLEND);
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    FrameTimer timer;
    int shift = 0;
    timer.Run(frames, [&](int) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        if (renderer) {
            SDL_RenderCopy(renderer, frameTexture, nullptr, nullptr);
            vertices.clear();
            indices.clear();
            for (int i = 0; i < floorSprites; ++i) {
                const glm::vec2 p(at(i, shift));
                const int first = static_cast<int>(vertices.size());
                const SDL_Color white{255, 255, 255, 255};
                vertices.push_back({{p.x, p.y}, white, {0, 0}});
                vertices.push_back({{p.x + ball, p.y}, white, {1, 0}});
                vertices.push_back({{p.x + ball, p.y + ball}, white, {1, 1}});
                vertices.push_back({{p.x, p.y + ball}, white, {0, 1}});
                indices.insert(indices.end(),
                               {first, first + 1, first + 2, first, first + 2, first + 3});
            }
            SDL_RenderGeometry(renderer, ballTexture, vertices.data(),
                               static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            SDL_RenderPresent(renderer);
        } else if (SDL_Surface* out = window.softwareSurface()) {
            for (int y = 0; y < std::min(size.y, out->h); ++y)
                std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
                            frame.data() + static_cast<std::size_t>(y) * size.x,
                            static_cast<std::size_t>(std::min(size.x, out->w)) * 4);
            for (int i = 0; i < floorSprites; ++i) {
                const glm::ivec2 p = at(i, shift);
                SpriteBlend::Blend(sprite.data(), ball, ball, ball, rows.data(), out, p.x, p.y);
            }
            window.ShowSoftwareSurface();
        }
        shift = (shift + 3) % size.x;
    });
    if (ballTexture) SDL_DestroyTexture(ballTexture);
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    return timer.Report();
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments args = Parse(argc, argv);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowSettings settings;
    settings.title = "WindowFrames";
    settings.size = {args.width, args.width * 16 / 9};
    settings.renderer = RendererChoiceNamed(args.renderer).value_or(RendererChoice::software);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        std::cerr << "WindowFrames: " << error << "\n";
        return 1;
    }
    nlohmann::json report;
    if (args.situation == "floor") {
        report = Floor(*window, args.frames);
    } else {
        GameSituation situation(args.situation, window->pixelSize(), args.ballCountLevel);
        Game& game = *situation;
        const GameController& board = *ButtonHandler::instance->gameController;
        RenderSystem render(game.world, *window);
        bool draw = false;
        double drawing = 0, presenting = 0;
        game.world.renderPhase = [&] {
            if (!draw) return;
            const double before = ThreadCpuMs();
            render.Render();
            drawing += ThreadCpuMs() - before;
        };
        if (!args.screenshot.empty()) {
            // Unpaced, one step a frame: the same steps, so the same moment, on every renderer.
            draw = true;
            for (int i = 0; i < 30; ++i) {
                game.Step();
                render.Present();
            }
            const FileWriteResult written = render.SaveScreenshot(args.screenshot);
            if (!written) std::cerr << "WindowFrames: " << written.error << "\n";
            game.world.renderPhase = nullptr;
            return written ? 0 : 1;
        }
        double balls = 0;
        FrameTimer timer;
        timer.Run(args.frames, [&](int steps) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {}
            for (int i = 0; i < steps; ++i) {
                draw = i == steps - 1;
                game.Step();
            }
            const double before = ThreadCpuMs();
            render.Present();
            presenting += ThreadCpuMs() - before;
            balls += board.ballParent->childCount();
        });
        game.world.renderPhase = nullptr;
        report = timer.Report();
        report["balls"] = balls / args.frames;
        report["drawMeanMs"] = drawing / args.frames;
        report["presentMeanMs"] = presenting / args.frames;
        report["drawCalls"] = render.stats().drawCalls;
        report["triangles"] = render.stats().triangles;
    }
    report["situation"] = args.situation;
    report["width"] = args.width;
    report["renderer"] = RendererName(window->renderer());
    std::cout << report.dump() << "\n";
    return 0;
}
