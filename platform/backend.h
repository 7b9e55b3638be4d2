#pragma once
// What a back end gives the kit: the raw pad, vertical blanks, a place to show finished frames.
// Everything else (pixels, pad logic, pacing) is the kit's, so every back end behaves alike.

#include <cstdint>

struct RawPad {
    uint32_t buttons = 0;   // pad bits (platform/kit.h), HOME included
    uint8_t stick_x = 128;  // 0 to 255, 128 at rest
    uint8_t stick_y = 128;
    // Buttons that went down since the previous sample, held in buttons too. Each is a press at
    // this read even where the previous read saw it held: it went up and down again between.
    uint32_t taps = 0;
    // The mouse pointer, in screen pixels, when it moved or clicked since the previous sample.
    bool pointer_moved = false;
    int32_t pointer_x = 0;
    int32_t pointer_y = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The pad as it stands for the current frame.
    virtual RawPad samplePad() = 0;
    // Vertical blanks since the back end started.
    virtual uint64_t verticalBlankCount() = 0;
    // Returns at the next vertical blank.
    virtual void waitForVerticalBlank() = 0;
    // Shows a finished 480 x 272 5:6:5 frame; called once per frame, drawn or skipped.
    virtual void showFrame(const uint16_t* pixels) = 0;
};

// The back end the kit uses from now on; not owned. Chosen once, by the command line.
void set_backend(Backend* backend);

// The console's exit callback: the reader left through HOME (or closed the window). Sets quit.
void request_exit();
