#include "platform/render/sdl/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/input/Input.h"
#include "platform/render/sdl/SdlSubsystem.h"

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // Touch and mouse are one pointer: we read fingers ourselves, so SDL must not copy them into
    // mouse events (or the mouse into touches), or every tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // With no display SDL falls back on a driver that draws nowhere; only take that one when it
    // was asked for by name (tests do, with SDL_VIDEODRIVER=dummy).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display (SDL found only its " + driver + " video driver)";
        ReleaseSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The software renderer draws into the window's own surface; left to itself SDL would show
    // that surface through an OpenGL texture, bringing up the whole GL stack (most of the
    // window's memory and half its first frame) to present a picture it never draws into.
    if (settings.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __EMSCRIPTEN__
    // In a browser the window is the canvas's own pixels, fixed: the page scales the canvas to
    // the screen, and SDL's software framebuffer would ignore a high-DPI canvas.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.x, settings.size.y, flags);
    if (!window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        ReleaseSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The offscreen renderer of the screenshots draws lines with the line API; a window's
    // renderer would plot them point by point, a pixel off here and there along every cube edge,
    // and the window must draw what a replay of it draws.
    SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, "2");
    const Uint32 rendererFlags = settings.softwareRenderer ? SDL_RENDERER_SOFTWARE : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        ReleaseSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    spdlog::info("Drawing with SDL's {} renderer on the {} video driver", info.name, driver);
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(sdlWindow);
    ReleaseSdlSubsystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    return {w, h};
}

glm::vec2 Window::PointsToPixels() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    const glm::vec2 pixels = pixelSize();
    return {w > 0 ? pixels.x / w : 1.f, h > 0 ? pixels.y / h : 1.f};
}

void Window::OnPointerEvent(const SDL_Event& event, Input& input) {
    const glm::vec2 scale = PointsToPixels();
    const glm::vec2 pixels = pixelSize();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return;
            input.InjectPointer(event.type == SDL_MOUSEBUTTONDOWN,
                                glm::vec2(event.button.x, event.button.y) * scale);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.InjectPointerMove(glm::vec2(event.motion.x, event.motion.y) * scale);
            return;
        case SDL_FINGERDOWN:
            // The first finger is the pointer; the others are ignored until it lifts.
            if (fingerDown) return;
            fingerDown = true;
            activeFinger = event.tfinger.fingerId;
            input.InjectPointer(true, glm::vec2(event.tfinger.x, event.tfinger.y) * pixels);
            return;
        case SDL_FINGERUP:
            if (!fingerDown || event.tfinger.fingerId != activeFinger) return;
            fingerDown = false;
            input.InjectPointer(false, glm::vec2(event.tfinger.x, event.tfinger.y) * pixels);
            return;
        case SDL_FINGERMOTION:
            if (fingerDown && event.tfinger.fingerId == activeFinger)
                input.InjectPointerMove(glm::vec2(event.tfinger.x, event.tfinger.y) * pixels);
            return;
        default:
            return;
    }
}

WindowEvents Window::Poll(Input& input) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) events.quitRequested = true;
        if (event.type != SDL_WINDOWEVENT) {
            OnPointerEvent(event, input);
            continue;
        }
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!minimized) events.minimized = true;
                minimized = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (minimized) events.restored = true;
                minimized = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                events.resized = true;
                break;
            case SDL_WINDOWEVENT_CLOSE:
                events.quitRequested = true;
                break;
            default:
                break;
        }
    }
    return events;
}

void Window::WaitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }
