#include "platform/exit_signals.h"
#include "platform/kit.h"
#include "platform/pacing.h"
#include "platform/pointer.h"

KeyState keys;
PointerState pointer;
int frameskip = 0;
int max_frameskip = 0;
int vsync = 4;
std::atomic<bool> quit = false;

void init_kit(uint32_t) {
    keys = KeyState{};
    pointer = PointerState{};
    frameskip = 0;
    max_frameskip = 0;
    vsync = 4;
    // A signal that came before the kit was set up still ends the run.
    quit = exit_signal() != 0;
    restart_pacing();
}

// The screen is always 5:6:5 and double buffered, so there is nothing to choose here.
void init_graphics(int, int) {}
