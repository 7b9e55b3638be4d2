#include "platform/sdl/sdl_backend.h"

#include <cstring>
#include <thread>

#include "platform/kit.h"
#include "platform/sdl/frame_placement.h"

namespace {

constexpr const char* window_title = "Hanashi";
constexpr int ticks_per_second = 60;

// SDL falls back to drivers that draw nowhere when it finds no display; such a window only
// counts when the user asked for that driver by name.
bool drawsNowhereUnasked(const char* driver) {
    bool drawsNowhere = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return drawsNowhere && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->video = std::make_unique<SdlVideo>();
    if (!backend->video->isReady()) {
        error = SDL_GetError();
        return nullptr;
    }
    if (drawsNowhereUnasked(SDL_GetCurrentVideoDriver())) {
        error = "SDL found only its offscreen driver";
        return nullptr;
    }
    uint32_t flags = SDL_WINDOW_RESIZABLE | (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    backend->window.reset(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           screen_width * settings.scale, screen_height * settings.scale,
                                           flags));
    if (!backend->window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(backend->window.get(), screen_width, screen_height);
    backend->renderer.reset(SDL_CreateRenderer(backend->window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
    if (!backend->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    backend->texture.reset(SDL_CreateTexture(backend->renderer.get(), SDL_PIXELFORMAT_RGB565,
                                             SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height));
    if (!backend->texture) {
        error = SDL_GetError();
        return nullptr;
    }
    backend->start = Clock::now();
    return backend;
}

void SdlBackend::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        pad.handleEvent(event);
    }
    // The exit request goes to the kit once, as the console's exit callback would.
    if (pad.exitRequested() && !exitRequested) {
        exitRequested = true;
        request_exit();
    }
}

RawPad SdlBackend::samplePad() {
    pumpEvents();
    return pad.sample();
}

uint64_t SdlBackend::verticalBlankCount() {
    auto elapsed = Clock::now() - start;
    return static_cast<uint64_t>(elapsed * ticks_per_second / std::chrono::seconds(1));
}

SdlBackend::Clock::time_point SdlBackend::tickTime(uint64_t tick) const {
    auto offset = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(tick)) / ticks_per_second;
    return start + offset;
}

// The vsync of the present lands on the display's refresh; this clock keeps the pace at 60 a
// second on displays that refresh faster, or where the renderer does not wait at all.
void SdlBackend::waitForVerticalBlank() {
    std::this_thread::sleep_until(tickTime(verticalBlankCount() + 1));
}

void SdlBackend::showFrame(const uint16_t* pixels) {
    void* texturePixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture.get(), nullptr, &texturePixels, &pitch) == 0) {
        for (int row = 0; row < screen_height; ++row) {
            std::memcpy(static_cast<uint8_t*>(texturePixels) + row * pitch, pixels + row * screen_width,
                        screen_width * sizeof(uint16_t));
        }
        SDL_UnlockTexture(texture.get());
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer.get(), &width, &height);
    FramePlacement placement = placeFrame(width, height);
    SDL_Rect target{placement.x, placement.y, placement.width, placement.height};
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer.get());
    pumpEvents();
}
