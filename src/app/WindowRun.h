#pragma once

#include <string>
#include <string_view>

class World;

struct WindowOptions {
    std::string title = "Pyramid";
    int width = 540;  // window points, portrait
    int height = 960;
    bool fullscreen = false;
    // SDL's software renderer draws the same pixels as the headless screenshots and holds 60 frames
    // a second at the default size; false lets SDL pick a GPU renderer where there is one.
    bool softwareRenderer = true;
    bool sound = true;             // open the audio device
    double quitAfterSeconds = 0;   // 0: until the window is closed
    bool reportFrameRate = false;  // log the frames per second measured over the run
};

// Returned by RunWindow when there is no display; the caller prints noDisplayMessage.
inline constexpr int noDisplayExitCode = 3;
inline constexpr std::string_view noDisplayMessage =
    "No display found: run headless with --headless (see --help).";

// Runs the world in a window until it is closed: real frame steps (capped), paced to the world's
// target frame rate (60 when it sets none), paused while minimised (the app-pause event), with the
// pointer, the renderer and the sound wired in. The world's scene must already be loaded.
// Returns 0, or noDisplayExitCode.
int RunWindow(World& world, const WindowOptions& options);
