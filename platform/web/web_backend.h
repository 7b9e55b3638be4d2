#pragma once
// PLATFORM: a web page (WebAssembly): the frame on the page's canvas, scaled by the page to the
//   largest whole multiple of 480 x 272 that fits, sharp and centred; the keyboard, the mouse,
//   touch and game controllers (the Gamepad API) as the pad; full screen on request.
// LIMITATIONS: no threads (a page without cross-origin isolation has none); vertical blanks are
//   the browser's animation frames, so a frame is paced by the page's display. The reader leaves
//   by closing the page: there is no HOME.
// DEPENDENCIES: emscripten (asyncify, EM_JS); page_input.js, linked before the program.

#include <cstdint>
#include <vector>

#include "platform/backend.h"

class WebBackend : public Backend {
public:
    // The pad as the page's listeners saw it since the last sample, with the controllers read now.
    RawPad samplePad() override;
    // Animation frames the browser has run since the page started.
    uint64_t verticalBlankCount() override;
    // Gives the browser its turn and returns at its next animation frame.
    void waitForVerticalBlank() override;
    // Puts the frame on the canvas, in the colours a screenshot of it has.
    void showFrame(const uint16_t* pixels) override;

private:
    std::vector<uint8_t> rgba;
};
