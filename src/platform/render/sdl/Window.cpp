#include "platform/render/sdl/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/input/Input.h"
#include "platform/render/sdl/SdlSubsystem.h"

std::optional<RendererChoice> RendererChoiceNamed(std::string_view name) {
    if (name == "auto") return RendererChoice::automatic;
    if (name == "software") return RendererChoice::software;
    if (name == "gpu") return RendererChoice::gpu;
    return std::nullopt;
}

#ifdef __EMSCRIPTEN__
// What rasterises a page's WebGL, which says so only through its debug extension (GL_RENDERER is
// "WebKit WebGL" whatever draws): a context of a canvas of its own when scratch is set, else the
// one SDL draws with. Writes the name (empty where the browser hides it) and returns 0 when there
// is no such context.
EM_JS(int, BrowserGlRenderer, (int scratch, char* name, int size), {
    var gl = Module["ctx"];
    if (scratch) {
        try {
            gl = document.createElement("canvas").getContext("webgl");
        } catch (e) {
            gl = null;
        }
    }
    if (!gl || !gl.getParameter) return 0;
    var debug = gl.getExtension("WEBGL_debug_renderer_info");
    stringToUTF8(String(gl.getParameter(debug ? debug.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || ""),
                 name, size);
    if (scratch) {
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
    }
    return 1;
});
#endif

namespace {

#ifdef __EMSCRIPTEN__
std::optional<std::string> BrowserGlRendererName(bool scratch) {
    char name[256] = "";
    if (!BrowserGlRenderer(scratch ? 1 : 0, name, sizeof name)) return std::nullopt;
    return std::string(name);
}
#endif

// The GL driver's own name for what draws (GL_RENDERER), or empty when the renderer is not GL's
// or will not say.
std::string GlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return "";
#ifdef __EMSCRIPTEN__
    return BrowserGlRendererName(false).value_or("");
#else
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int glRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
#endif
}

// Mesa's and others' rasterisers that run on the CPU: a "GPU" renderer on one of them draws no
// faster than SDL's software renderer and costs the whole GL stack besides.
bool RasterisesOnCpu(std::string_view glRenderer) {
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader",
                                      "swrast", "Microsoft Basic Render"})
        if (glRenderer.find(software) != std::string_view::npos) return true;
    return false;
}

// Whether the machine may have a GPU at all, asked before loading any GL library (which would
// cost a software-only machine most of the window's memory). Where the answer is not known
// cheaply it is yes, and the GL driver's name settles it. A page knows for sure: see below.
bool MayHaveGpu(std::string& reason) {
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced) {
        reason = "LIBGL_ALWAYS_SOFTWARE is set";
        return false;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    // Every GPU driver of a Linux desktop opens a render node or the NVIDIA device.
    for (const char* device : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"})
        if (SDL_RWops* file = SDL_RWFromFile(device, "rb")) {
            SDL_RWclose(file);
            return true;
        }
    reason = "no GPU device (no /dev/dri render node)";
    return false;
#elif defined(__EMSCRIPTEN__)
    // A canvas keeps the first kind of context it gives, WebGL or the software renderer's 2D one:
    // the browser's rasteriser is asked on a canvas of its own, and the game's canvas gets the
    // context that will draw it.
    const std::optional<std::string> name = BrowserGlRendererName(true);
    if (!name) {
        reason = "the browser gives no WebGL";
        return false;
    }
    if (RasterisesOnCpu(*name)) {
        reason = "the browser's WebGL is " + *name + ", which draws on the CPU";
        return false;
    }
    return true;
#else
    return true;
#endif
}

struct Drawing {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool accelerated = false;
};

Drawing OpenDrawing(const WindowSettings& settings, bool software, std::string& error) {
    // The software renderer draws into the window's own surface; left to itself SDL would show
    // that surface through an OpenGL texture, bringing up the whole GL stack (most of the
    // window's memory and half its first frame) to present a picture it never draws into.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
#ifdef __EMSCRIPTEN__
    // In a browser the window is the canvas's own pixels, fixed: the page scales the canvas to
    // the screen, and SDL's software framebuffer would ignore a high-DPI canvas.
    Uint32 flags = 0;
#else
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    Drawing drawing;
    drawing.window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.x, settings.size.y, flags);
    if (!drawing.window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        return drawing;
    }
    // The software path draws into a surface of the game's own and copies it into the window's:
    // the window needs no renderer of its own then.
    if (software) {
        if (!SDL_GetWindowSurface(drawing.window)) {
            error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
            SDL_DestroyWindow(drawing.window);
            drawing.window = nullptr;
        }
        return drawing;
    }
    // The offscreen renderer of the screenshots draws lines with the line API, and a GPU's
    // renderer had better do the same than plot them point by point.
    SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, "2");
    drawing.renderer = SDL_CreateRenderer(drawing.window, -1, SDL_RENDERER_ACCELERATED);
    if (!drawing.renderer) {
        error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
        SDL_DestroyWindow(drawing.window);
        drawing.window = nullptr;
        return drawing;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(drawing.renderer, &info);
    drawing.accelerated = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return drawing;
}

void CloseDrawing(Drawing& drawing) {
    if (drawing.renderer) SDL_DestroyRenderer(drawing.renderer);
    SDL_DestroyWindow(drawing.window);
    drawing = {};
}

// The one place that decides who draws the window, as settings.renderer asks: the drawing, and
// in reason why it is that one.
Drawing ChooseDrawing(const WindowSettings& settings, std::string& reason, std::string& error) {
    if (settings.renderer == RendererChoice::software) {
        reason = "software asked for";
        return OpenDrawing(settings, true, error);
    }
    if (settings.renderer == RendererChoice::automatic && !MayHaveGpu(reason))
        return OpenDrawing(settings, true, error);
    std::string gpuError;
    Drawing drawing = OpenDrawing(settings, false, gpuError);
    const std::string glName = drawing.accelerated ? GlRendererName() : "";
    if (drawing.accelerated && settings.renderer == RendererChoice::gpu) {
        reason = "GPU asked for" + (glName.empty() ? "" : " (" + glName + ")");
        return drawing;
    }
    if (drawing.accelerated && !RasterisesOnCpu(glName)) {
        reason = "a GPU is there" + (glName.empty() ? "" : " (" + glName + ")");
        return drawing;
    }
    if (drawing.window) {
        reason = "the GPU driver is " + glName + ", which draws on the CPU";
        CloseDrawing(drawing);
    } else {
        reason = "no GPU renderer: " + (gpuError.empty() ? "SDL has none" : gpuError);
    }
    return OpenDrawing(settings, true, error);
}

}  // namespace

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
    std::string reason;
    Drawing drawing = ChooseDrawing(settings, reason, error);
    if (!drawing.window) {
        ReleaseSdlSubsystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (drawing.renderer) SDL_GetRendererInfo(drawing.renderer, &info);
    spdlog::info("Drawing with SDL's {} renderer on the {} video driver: {}",
                 drawing.renderer ? info.name : "software", driver, reason);
    return std::unique_ptr<Window>(
        new Window(drawing.window, drawing.renderer, drawing.accelerated));
}

Window::~Window() {
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(sdlWindow);
    ReleaseSdlSubsystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    if (sdlRenderer)
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
    else
        SDL_GetWindowSizeInPixels(sdlWindow, &w, &h);
    return {w, h};
}

void Window::ShowSoftwareSurface(const std::vector<SDL_Rect>* rects) {
    if (isAccelerated) return;
    if (!rects || exposed) {
        exposed = false;
        SDL_UpdateWindowSurface(sdlWindow);
    } else if (!rects->empty()) {
        SDL_UpdateWindowSurfaceRects(sdlWindow, rects->data(), static_cast<int>(rects->size()));
    }
}

SDL_Surface* Window::softwareSurface() const {
    return isAccelerated ? nullptr : SDL_GetWindowSurface(sdlWindow);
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
                exposed = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                exposed = true;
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
