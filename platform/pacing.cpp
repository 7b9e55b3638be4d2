// Frames and their pacing.
//
// Each frame is due at a target vertical blank that advances by max(1, frameskip) blanks per
// frame from the count that init_kit noted. When sync_frame finds the back end's count already
// past the target, the frame missed its blank: it answers 1 so that the next frame's drawing is
// left out, unless max_frameskip - 1 frames in a row have already been left out; then it answers
// 0 and moves the target to the count now. A frame that ends on time waits (when vsync is
// non-zero) until the count reaches the target, and answers 0.

#include <algorithm>
#include <ostream>

#include "platform/current_backend.h"
#include "platform/instruction_marks.h"
#include "platform/kit.h"
#include "platform/pacing.h"
#include "platform/raster/screen.h"
#include "platform/trace.h"

namespace {

uint64_t frameNumber = 1;
bool frameDrawn = false;
uint64_t targetBlank = 0;
int skippedInARow = 0;

// Answers whether the next frame's drawing is to be left out.
bool pace(Backend& backend, int frameskip, int max_frameskip, int vsync) {
    targetBlank += static_cast<uint64_t>(std::max(1, frameskip));
    const uint64_t now = backend.verticalBlankCount();
    if (now > targetBlank) {
        if (skippedInARow < max_frameskip - 1) {
            ++skippedInARow;
            return true;
        }
        skippedInARow = 0;
        targetBlank = now;
        return false;
    }
    skippedInARow = 0;
    if (vsync != 0) {
        while (backend.verticalBlankCount() < targetBlank) {
            backend.waitForVerticalBlank();
        }
    }
    return false;
}

}  // namespace

void restart_pacing() {
    frameNumber = 1;
    frameDrawn = false;
    skippedInARow = 0;
    Backend* backend = current_backend();
    targetBlank = backend ? backend->verticalBlankCount() : 0;
}

void start_drawing() {
    frameDrawn = true;
    if (std::ostream* trace = kit_trace()) {
        *trace << "frame " << frameNumber << '\n';
    }
}

// Drawing goes straight into the back buffer, so there is nothing left to finish here.
void end_drawing() {}

void end_frame() {
    if (frameDrawn) {
        return;
    }
    if (std::ostream* trace = kit_trace()) {
        *trace << "frame " << frameNumber << " skipped\n";
    }
}

int sync_frame(int frameskip, int max_frameskip, int vsync) {
    if (frameDrawn) {
        swap_screen_buffers();
    }
    bool late = false;
    if (Backend* backend = current_backend()) {
        backend->showFrame(screen_front_pixels());
        late = pace(*backend, frameskip, max_frameskip, vsync);
    }
    ++frameNumber;
    frameDrawn = false;
    mark_instructions(InstructionMark::frame, frameNumber);
    return late ? 1 : 0;
}
