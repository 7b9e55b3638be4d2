#pragma once
// Owning holders for SDL's video handles: each one is released exactly once, in reverse order
// of making when they are members of one object.

#include <memory>

#include <SDL.h>

// SDL with its video, initialised for as long as the holder lives. The desktop back end is
// SDL's only user, so the holder ends all of SDL, the helpers it started with the video too.
class SdlVideo {
public:
    SdlVideo() : ready(SDL_Init(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() { SDL_Quit(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool isReady() const { return ready; }

private:
    bool ready;
};

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
