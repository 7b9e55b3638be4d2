#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>
#include <utility>

#include "platform/kit.h"
#include "platform/log_text.h"
#include "platform/sdl/frame_placement.h"
#include "platform/sdl/screenshot_folder.h"
#include "platform/sdl/unmanaged_window.h"
#include "platform/sdl/window_icon.h"

namespace {

constexpr const char* window_title = "Hanashi";
constexpr int ticks_per_second = 60;

// SDL falls back to drivers that draw nowhere when it finds no display; such a window only
// counts when the user asked for that driver by name.
bool drawsNowhereUnasked(const char* driver) {
    bool drawsNowhere =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return drawsNowhere && !SDL_getenv("SDL_VIDEODRIVER");
}

// Where neither display variable is set there is nothing to find, and asking SDL anyway lets
// the display libraries it tries print their own complaints.
bool noDisplayNamed() {
    return !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowSettings& settings, std::string& error) {
    if (noDisplayNamed()) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // Frames go to the window's own surface. Left to itself, SDL would first open an OpenGL
    // context to judge whether to put that surface on a texture, and Mesa's software OpenGL
    // alone costs the process some 80 MiB and a frame's worth of CPU for every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM are the program's own (platform/exit_signals.h), not window events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->library = std::make_unique<SdlLibrary>();
    if (!backend->library->isReady()) {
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
    backend->windowedScale = settings.scale;
    SDL_GetWindowPosition(backend->window.get(), &backend->windowedArea.x, &backend->windowedArea.y);
    backend->windowedArea.w = screen_width * settings.scale;
    backend->windowedArea.h = screen_height * settings.scale;
    if (settings.fullscreen) {
        backend->fillScreenWithoutWindowManager();
    }
    showWindowIcon(backend->window.get());
    backend->screenshotFolder = settings.screenshotFolder;
    backend->start = Clock::now();
    return backend;
}

void SdlBackend::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        WindowCommand command = windowCommandOf(event);
        if (command != WindowCommand::none) {
            // A held key repeats; the window switches once per press.
            if (!event.key.repeat) {
                carryOut(command);
            }
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            surfaceView.forgetBorders();
        }
        desktopPad.handleEvent(event);
        controllerPad.handleEvent(event);
    }
    // The exit request goes to the kit once, as the console's exit callback would.
    if (desktopPad.exitRequested() && !exitRequested) {
        exitRequested = true;
        request_exit();
    }
}

void SdlBackend::carryOut(WindowCommand command) {
    switch (command) {
        case WindowCommand::toggleFullScreen:
            toggleFullScreen();
            break;
        case WindowCommand::saveScreenshot:
            saveShownFrame();
            break;
        case WindowCommand::reload:
            reloadAsked = true;
            break;
        case WindowCommand::none:
            break;
    }
}

void SdlBackend::toggleFullScreen() {
    bool fullScreen = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!fullScreen) {
        SDL_GetWindowPosition(window.get(), &windowedArea.x, &windowedArea.y);
        SDL_GetWindowSize(window.get(), &windowedArea.w, &windowedArea.h);
        windowedScale = placeFrame(windowedArea.w, windowedArea.h).width / screen_width;
    }
    if (SDL_SetWindowFullscreen(window.get(), fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::cerr << "hanashi: cannot switch full screen: " << SDL_GetError() << std::endl;
        return;
    }
    if (fullScreen) {
        placeWithoutWindowManager(windowedArea);
    } else {
        fillScreenWithoutWindowManager();
    }
}

void SdlBackend::fillScreenWithoutWindowManager() {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window.get())), &screen) == 0) {
        placeWithoutWindowManager(screen);
    }
}

void SdlBackend::placeWithoutWindowManager(const SDL_Rect& area) {
    if (!hasWindowManager(window.get())) {
        placeUnmanagedWindow(window.get(), area);
    }
}

void SdlBackend::saveShownFrame() {
    std::string fault;
    std::optional<std::string> path = saveScreenshot(displayed_frame(), screenshotFolder, fault);
    if (path) {
        // The folder may be relative to the program's folder, which is not the reader's.
        std::error_code fault;
        const std::filesystem::path shown = std::filesystem::absolute(*path, fault);
        std::cout << "Screenshot: " << log_text(fault ? *path : shown.string()) << std::endl;
    } else {
        std::cerr << "hanashi: cannot write a screenshot into " << screenshotFolder << "/ (" << fault << ")"
                  << std::endl;
    }
}

RawPad SdlBackend::samplePad() {
    pumpEvents();
    RawPad pad = controllerPad.sample();
    const RawPad desktop = desktopPad.sample();
    pad.buttons |= desktop.buttons;
    pad.taps |= desktop.taps;
    int x = 0;
    int y = 0;
    if (desktopPad.takePointer(x, y)) {
        // The pointer in frame pixels: the frame is placed in the window as showFrame places it.
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        const FramePlacement placement = placeFrame(width, height);
        const int scale = placement.width / screen_width;
        pad.pointer_moved = true;
        pad.pointer_x = framePixelAt(x, placement.x, scale);
        pad.pointer_y = framePixelAt(y, placement.y, scale);
    }
    return pad;
}

uint64_t SdlBackend::verticalBlankCount() {
    auto elapsed = Clock::now() - start;
    return static_cast<uint64_t>(elapsed * ticks_per_second / std::chrono::seconds(1));
}

SdlBackend::Clock::time_point SdlBackend::tickTime(uint64_t tick) const {
    auto offset = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(tick)) / ticks_per_second;
    return start + offset;
}

// A window surface shows a frame as soon as it is handed over; this clock keeps the pace at 60
// a second.
void SdlBackend::waitForVerticalBlank() {
    std::this_thread::sleep_until(tickTime(verticalBlankCount() + 1));
}

void SdlBackend::showFrame(const uint16_t* pixels) {
    if (!surfaceView.show(window.get(), pixels) && !reportedShowFailure) {
        reportedShowFailure = true;
        std::cerr << "hanashi: cannot show the frame in the window: " << SDL_GetError() << std::endl;
    }
    pumpEvents();
}

WindowShape SdlBackend::shape() {
    WindowShape shape;
    shape.fullscreen = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    // A full-screen window is remembered at the size it had before, to which it returns.
    shape.scale = windowedScale;
    if (!shape.fullscreen) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window.get(), &width, &height);
        shape.scale = placeFrame(width, height).width / screen_width;
    }
    return shape;
}

bool SdlBackend::takeReloadRequest() {
    return std::exchange(reloadAsked, false);
}
