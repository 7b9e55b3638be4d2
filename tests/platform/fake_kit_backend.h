#pragma once
// A back end for tests of the pad and of pacing: the test sets the pad and the vertical-blank
// count, and the back end counts what the kit asks of it.

#include <cstdint>

#include "platform/backend.h"

class FakeBackend : public Backend {
public:
    RawPad samplePad() override {
        ++samples;
        return pad;
    }
    uint64_t verticalBlankCount() override { return blanks; }
    void waitForVerticalBlank() override {
        ++waits;
        ++blanks;
    }
    void showFrame(const uint16_t* pixels) override {
        ++framesShown;
        shownPixel = pixels[0];
    }

    RawPad pad;
    uint64_t blanks = 0;
    int samples = 0;
    int waits = 0;
    int framesShown = 0;
    uint16_t shownPixel = 0;
};
