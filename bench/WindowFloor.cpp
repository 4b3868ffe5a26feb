// The floor of the window's cold start: SDL alone opening a window of the game's size with the
// game's renderer and hints, showing one cleared frame, and closing. Timed as a whole process
// beside the game (bench/report.py), it shows what the display, SDL and process start cost on
// the machine of the moment, before the game does anything. `--width W` opens it W pixels wide
// (portrait, 16:9) instead of 540, for the floor of the window's memory at that size.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const int width = argc == 3 && std::strcmp(argv[1], "--width") == 0 ? std::atoi(argv[2]) : 540;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         width * 16 / 9, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_SetHint(SDL_HINT_RENDER_LINE_METHOD, "2");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
