/*
 * Plays a pad script against frames drawn into memory and saves the requested screenshots. Script
 * progress and frame numbering advance only in showFrame, so samplePad answers the same until a
 * frame is shown. showFrame writes the numbered screenshots as their frames come, and finish,
 * called after the run, deals with those of the last frame. Failures from both collect in
 * everyScreenshotWritten, which finish returns.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"

// The search reads this->settings because the parameter is already moved from; settings must
// therefore stay declared before keepsLastFrame.
HeadlessBackend::HeadlessBackend(HeadlessSettings settings)
    : settings(std::move(settings)),
      keepsLastFrame(std::any_of(this->settings.screenshots.begin(), this->settings.screenshots.end(),
                                 [](const HeadlessScreenshot& screenshot) { return !screenshot.frame; })) {}

const PadStep* HeadlessBackend::currentStep() const {
    return stepIndex < settings.steps.size() ? &settings.steps[stepIndex] : nullptr;
}

RawPad HeadlessBackend::samplePad() {
    const PadStep* step = currentStep();
    return step ? step->pad : RawPad{};
}

uint64_t HeadlessBackend::verticalBlankCount() {
    return verticalBlanks;
}

void HeadlessBackend::waitForVerticalBlank() {
    ++verticalBlanks;
}

// Needs a current step, since it indexes steps unchecked. A step of 3 frames stays current for
// three calls, and the third moves on.
void HeadlessBackend::advanceStep() {
    if (++framesIntoStep >= settings.steps[stepIndex].frames) {
        ++stepIndex;
        framesIntoStep = 0;
    }
}

void HeadlessBackend::showFrame(const uint16_t* pixels) {
    ++frameCount;
    for (const HeadlessScreenshot& screenshot : settings.screenshots) {
        // An empty frame never equals a number, so 'last' screenshots are passed over here.
        if (screenshot.frame == frameCount) {
            writeScreenshot(screenshot.path, pixels);
        }
    }
    if (keepsLastFrame) {
        lastFrame.assign(pixels, pixels + screen_width * screen_height);
    }

    // Taken before advanceStep, so that HOME is judged by the step this frame saw. With 3 scripted
    // frames, frame 4 is the first to find no step.
    const PadStep* step = currentStep();
    bool homePressed = step && (step->pad.buttons & pad_home);
    bool scriptOver = !step;
    if (step) {
        advanceStep();
    }
    bool framesDone = settings.frames && frameCount >= *settings.frames;
    // Without --frames the frame after the script's last step is the run's last.
    bool scriptDone = !settings.frames && scriptOver;
    if (homePressed || framesDone || scriptDone) {
        request_exit();
    }
}

void HeadlessBackend::writeScreenshot(const std::string& path, const uint16_t* pixels) {
    std::string fault;
    if (!write_png_file(path, pixels, screen_width, screen_height, fault)) {
        std::cerr << "hanashi: cannot write the screenshot " << path << " (" << fault << ")" << std::endl;
        everyScreenshotWritten = false;
    }
}

bool HeadlessBackend::finish() {
    for (const HeadlessScreenshot& screenshot : settings.screenshots) {
        if (!screenshot.frame) {
            if (lastFrame.empty()) {
                std::cerr << "hanashi: no frame was shown, so the screenshot " << screenshot.path
                          << " was not written" << std::endl;
                everyScreenshotWritten = false;
            } else {
                // A failed write only clears the flag, so the remaining screenshots are still
                // tried.
                writeScreenshot(screenshot.path, lastFrame.data());
            }
        } else if (*screenshot.frame > frameCount) {
            std::cerr << "hanashi: the run ended after frame " << frameCount
                      << ", so the screenshot of frame " << *screenshot.frame << " (" << screenshot.path
                      << ") was not written" << std::endl;
            everyScreenshotWritten = false;
        }
    }
    return everyScreenshotWritten;
}
