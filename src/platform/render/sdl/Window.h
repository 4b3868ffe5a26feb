#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Input;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

// Which of SDL's renderers draws the window. automatic takes a GPU's where the machine has a
// hardware one and the software renderer elsewhere: a GPU driver that rasterises on the CPU
// (llvmpipe and its kin) costs more than the software renderer and counts as none.
enum class RendererChoice { automatic, software, gpu };

// "auto", "software", "gpu"; none for anything else.
std::optional<RendererChoice> RendererChoiceNamed(std::string_view name);

struct WindowSettings {
    std::string title;          // the game names its window
    glm::ivec2 size{540, 960};  // window points; portrait
    bool fullscreen = false;
    RendererChoice renderer = RendererChoice::automatic;
};

// What happened to the window since the last poll.
struct WindowEvents {
    bool quitRequested = false;
    bool minimized = false;  // it went to the task bar
    bool restored = false;   // it came back
    bool resized = false;
};

// The game's window: SDL video, a resizable, high-DPI aware window and its renderer. It turns
// SDL's mouse and touch events into the game's one pointer.
class Window {
public:
    // Null, with a one-line reason, when there is no display to open a window on.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // The GPU's renderer; null on the software path, which draws into a surface of its own and
    // copies it into softwareSurface().
    SDL_Renderer* renderer() const { return sdlRenderer; }
    bool accelerated() const { return isAccelerated; }
    // The window's own pixels on the software path (null when a GPU draws). A resize replaces
    // them: ask each frame.
    SDL_Surface* softwareSurface() const;
    // Shows what was written into softwareSurface(): all of it, or (rects not null) only what
    // lies in the rectangles, the rest shown as it was, unless the window was uncovered since.
    void ShowSoftwareSurface(const std::vector<SDL_Rect>* rects = nullptr);
    glm::ivec2 pixelSize()
        const;  // of the drawing surface, which high-DPI makes larger than the window
    bool isMinimized() const { return minimized; }

    // Drains the pending events; pointer events are queued on the input for its next phase.
    WindowEvents Poll(Input& input);
    // Sleeps until an event arrives or the time is up (used while minimised).
    void WaitForEvent(int milliseconds);

private:
    Window(SDL_Window* window, SDL_Renderer* renderer, bool accelerated)
        : sdlWindow(window), sdlRenderer(renderer), isAccelerated(accelerated) {}
    glm::vec2 PointsToPixels() const;
    void OnPointerEvent(const SDL_Event& event, Input& input);

    SDL_Window* sdlWindow;
    SDL_Renderer* sdlRenderer;
    bool isAccelerated;
    bool minimized = false;
    bool exposed = true;  // the window's picture on screen was lost: show it all next time
    std::int64_t activeFinger = 0;
    bool fingerDown = false;
};
