#pragma once
// PLATFORM: desktop Linux through SDL2: a window titled "Hanashi", the keyboard and mouse as
//   the pad, frames paced to 60 a second.
// LIMITATIONS: no game controller, no full-screen toggle and no screenshot key yet; vertical
//   blanks come from a 60 Hz clock, not from the display.
// DEPENDENCIES: SDL2 (video, renderer, events).

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/sdl/desktop_pad.h"
#include "platform/sdl/sdl_handles.h"

struct WindowSettings {
    int scale = 2;  // the window is scale times 480 x 272
    bool fullscreen = false;
};

class SdlBackend : public Backend {
public:
    // Opens the window; null when there is no display or SDL fails, with SDL's reason in error.
    static std::unique_ptr<SdlBackend> open(const WindowSettings& settings, std::string& error);

    // Pumps SDL's events and answers the keyboard and mouse as the pad.
    RawPad samplePad() override;
    // Ticks of a 60 Hz clock since the window opened.
    uint64_t verticalBlankCount() override;
    // Sleeps to the next tick of that clock.
    void waitForVerticalBlank() override;
    // Shows the frame scaled by the largest whole multiple that fits the window, centred on black.
    void showFrame(const uint16_t* pixels) override;

private:
    using Clock = std::chrono::steady_clock;

    SdlBackend() = default;
    void pumpEvents();
    Clock::time_point tickTime(uint64_t tick) const;

    // Members are released bottom first: the texture, the renderer, the window, then SDL.
    std::unique_ptr<SdlVideo> video;
    SdlWindowHandle window;
    SdlRendererHandle renderer;
    SdlTextureHandle texture;
    DesktopPad pad;
    Clock::time_point start = Clock::now();
    bool exitRequested = false;
};
