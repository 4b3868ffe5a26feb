#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/sdl/Window.h"

class Game;
class World;

struct WindowOptions {
    std::string title = "Pyramid";
    int width = 540;  // window points, portrait
    int height = 960;
    bool fullscreen = false;
    // A hardware GPU's renderer where there is one, else SDL's software renderer, which draws
    // the same pixels as the headless screenshots. A window asked for a screenshot draws with
    // the software renderer unless the GPU is asked for by name.
    RendererChoice renderer = RendererChoice::automatic;
    bool sound = true;             // open the audio device
    double quitAfterSeconds = 0;   // 0: until the window is closed
    bool reportFrameRate = false;  // log the frames, steps and frame times measured over the run
    std::optional<std::filesystem::path> record;  // write the session as a replay file
    // The window's own picture of the frame drawn at that step, as a replay draws it there.
    std::optional<std::filesystem::path> screenshot;
    std::int64_t screenshotAtStep = 1;
};

// Returned by RunWindow when there is no display; the caller prints noDisplayMessage.
inline constexpr int noDisplayExitCode = 3;
inline constexpr std::string_view noDisplayMessage =
    "No display found: run headless with --headless (see --help).";

// Starts the game in a window and runs it until the window is closed. The game advances in the
// fixed steps of a headless run (Game::fixedStep), as many as the real time since the last frame
// holds; frames are drawn and paced to the world's target frame rate (60 when it sets none). The
// run pauses while minimised (the app-pause event). The game must not have started yet. Returns
// 0; 1 when the replay file cannot be made or the screenshot not written; or noDisplayExitCode.
int RunWindow(Game& game, const WindowOptions& options);
// The same for a bare world whose scene is already loaded (nothing is recorded).
int RunWindow(World& world, const WindowOptions& options);
