#pragma once
// Owning holders for SDL and its handles: each one is released exactly once, in reverse order
// of making when they are members of one object.

#include <memory>

#include <SDL.h>

// SDL with its video, initialised for as long as the holder lives, and its game controllers
// where the system has them (a window without controllers is still a window). The desktop back
// end is SDL's only user, so the holder ends all of SDL, the helpers it started too.
class SdlLibrary {
public:
    SdlLibrary() : ready(SDL_Init(SDL_INIT_VIDEO) == 0) {
        if (ready) {
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    ~SdlLibrary() { SDL_Quit(); }
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;

    bool isReady() const { return ready; }

private:
    bool ready;
};

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlGameControllerDeleter {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlSurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlGameControllerHandle = std::unique_ptr<SDL_GameController, SdlGameControllerDeleter>;
