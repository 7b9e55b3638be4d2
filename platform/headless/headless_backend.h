#pragma once
// PLATFORM: headless. Frames are rendered into memory as fast as the machine allows; the pad
//   is a script, and the run writes the screenshots it was asked for.
// LIMITATIONS: no window, no sound, no real clock: vertical blanks come exactly when the kit
//   waits for them, so no frame is ever late and none is skipped.
// DEPENDENCIES: the kit's PNG writer (platform/decode/png_writer.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/pad_script.h"

struct HeadlessScreenshot {
    std::optional<uint64_t> frame;  // empty: the last frame of the run
    std::string path;
};

struct HeadlessSettings {
    std::vector<PadStep> steps;
    std::optional<uint64_t> frames;  // request exit after this frame
    std::vector<HeadlessScreenshot> screenshots;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessSettings settings);

    // Frame k (from 1) sees step k of the script, the same at every read of that frame.
    RawPad samplePad() override;
    // One vertical blank arrives at each wait, so the kit always finds its frame on time.
    uint64_t verticalBlankCount() override;
    void waitForVerticalBlank() override;
    // Ends frame k: writes its screenshots, then requests exit at a HOME step, after frame N of
    // --frames, or (without --frames) one frame after the last step of the script.
    void showFrame(const uint16_t* pixels) override;

    // Writes the 'last' screenshots of the last shown frame and reports, on standard error,
    // screenshots that could not be written or whose frame never came. Answers whether every
    // requested screenshot was written.
    bool finish();

    uint64_t shownFrames() const { return frameCount; }

private:
    void writeScreenshot(const std::string& path, const uint16_t* pixels);
    const PadStep* currentStep() const;
    void advanceStep();

    HeadlessSettings settings;
    // Whether a 'last' screenshot is asked for, so that every shown frame is kept for it.
    const bool keepsLastFrame;
    size_t stepIndex = 0;
    uint64_t framesIntoStep = 0;
    uint64_t frameCount = 0;
    uint64_t verticalBlanks = 0;
    std::vector<uint16_t> lastFrame;
    bool everyScreenshotWritten = true;
};
