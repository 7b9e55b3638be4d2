#include "platform/sdl/window_icon.h"

#include "platform/sdl/window_icon_bytes.h"

SdlSurfaceHandle loadWindowIcon() {
    // SDL reads a BMP itself, so the icon needs no picture decoder of the kit.
    SDL_RWops* bytes = SDL_RWFromConstMem(window_icon_bmp, static_cast<int>(window_icon_bmp_size));
    return SdlSurfaceHandle(bytes ? SDL_LoadBMP_RW(bytes, 1) : nullptr);
}

void showWindowIcon(SDL_Window* window) {
    if (SdlSurfaceHandle icon = loadWindowIcon()) {
        SDL_SetWindowIcon(window, icon.get());
    }
}
