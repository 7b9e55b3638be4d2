// The reference of the window benchmark: the least a window shown through SDL's default
// renderer (OpenGL, Mesa's software one without a GPU) costs. It opens a window of twice
// 480 x 272, fills it with the program's clear colour every frame, and ends on Ctrl+Q or when
// the window is closed.

#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Hanashi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 544,
                                          SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    bool running = renderer != nullptr;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            const bool ctrlQ = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
                               (event.key.keysym.mod & KMOD_CTRL) != 0;
            running = running && event.type != SDL_QUIT && !ctrlQ;
        }
        SDL_SetRenderDrawColor(renderer, 0x80, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_Delay(16);
    }
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return 0;
}
