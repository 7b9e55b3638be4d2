#pragma once
// PLATFORM: desktop Linux through SDL2: a resizable window titled "Hanashi" with the program's
//   icon, or desktop full screen, the frame at the largest whole multiple that fits, centred on
//   black, each pixel repeated; the keyboard, the mouse and game controllers as the pad; F11 or
//   Alt+Return switch full screen (sizing the window itself where no window manager runs), F12
//   saves a screenshot into the folder it was given, F5 asks for a reload; the pointer's place over the
//   frame.
// LIMITATIONS: frames go to the window's own surface, without OpenGL: vertical blanks come from
//   a 60 Hz clock started with the window, not from the display, so a frame may tear where the
//   display refreshes while it is copied. Full screen is the desktop's (no mode change) and
//   needs a window manager that grants it. Only the left stick is read.
// DEPENDENCIES: SDL2 (video, window surface, events, game controller, BMP reading), Xlib (the
//   window manager's presence, the window's place without one), the kit's PNG writer.

#include <chrono>
#include <memory>
#include <string>

#include "platform/sdl/controller_pad.h"
#include "platform/sdl/desktop_pad.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_keys.h"
#include "platform/sdl/window_surface_view.h"

class SdlBackend : public WindowBackend {
public:
    // Opens the window; null when there is no display or SDL fails, with SDL's reason in error.
    static std::unique_ptr<SdlBackend> open(const WindowSettings& settings, std::string& error);

    // Pumps SDL's events and answers the keyboard, the mouse and the controllers as one pad.
    RawPad samplePad() override;
    // Ticks of a 60 Hz clock since the window opened.
    uint64_t verticalBlankCount() override;
    // Sleeps to the next tick of that clock.
    void waitForVerticalBlank() override;
    // Shows the frame scaled by the largest whole multiple that fits the window, centred on black.
    void showFrame(const uint16_t* pixels) override;
    WindowShape shape() override;
    bool takeReloadRequest() override;

private:
    using Clock = std::chrono::steady_clock;

    SdlBackend() = default;
    void pumpEvents();
    void carryOut(WindowCommand command);
    void toggleFullScreen();
    // Without a window manager nobody sizes a window that asks for full screen: it takes the
    // whole screen itself, and its old place again when it leaves.
    void fillScreenWithoutWindowManager();
    void placeWithoutWindowManager(const SDL_Rect& area);
    void saveShownFrame();
    Clock::time_point tickTime(uint64_t tick) const;

    // Members are released bottom first: the controllers, the window, then SDL.
    std::unique_ptr<SdlLibrary> library;
    SdlWindowHandle window;
    WindowSurfaceView surfaceView;
    DesktopPad desktopPad;
    ControllerPad controllerPad;
    Clock::time_point start = Clock::now();
    std::string screenshotFolder;
    // The window's place and scale before it went full screen.
    SDL_Rect windowedArea{0, 0, 0, 0};
    int windowedScale = 2;
    bool exitRequested = false;
    bool reloadAsked = false;  // F5 was pressed since the last takeReloadRequest
    bool reportedShowFailure = false;
};
