#include "platform/web/web_backend.h"

#include <emscripten.h>

#include "platform/kit.h"
#include "platform/raster/pixel_format.h"
#include "platform/thread_pool.h"

// The page's side of the pad and the canvas lives in page_input.js, as Module.hanashi.
EM_JS(void, hanashi_sample_pad, (uint32_t * out), {
    const pad = Module.hanashi.samplePad();
    HEAPU32[out >> 2] = pad.buttons;
    HEAPU32[(out >> 2) + 1] = pad.taps;
    HEAPU32[(out >> 2) + 2] = pad.stickX;
    HEAPU32[(out >> 2) + 3] = pad.stickY;
});

EM_JS(double, hanashi_animation_frames, (), { return Module.hanashi.animationFrames; });

EM_JS(double, hanashi_time_left_in_frame, (), { return Module.hanashi.timeLeftInFrame(); });

EM_ASYNC_JS(void, hanashi_next_animation_frame, (), { await Module.hanashi.nextAnimationFrame(); });

EM_JS(void, hanashi_show_frame, (const uint8_t* rgba, int width, int height),
      { Module.hanashi.showFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });

RawPad WebBackend::samplePad() {
    uint32_t sampled[4] = {};
    hanashi_sample_pad(sampled);
    RawPad pad;
    pad.buttons = sampled[0];
    pad.taps = sampled[1];
    pad.stick_x = static_cast<uint8_t>(sampled[2]);
    pad.stick_y = static_cast<uint8_t>(sampled[3]);
    return pad;
}

uint64_t WebBackend::verticalBlankCount() {
    return static_cast<uint64_t>(hanashi_animation_frames());
}

// A frame that ends before its animation frame lends the time left to the pictures decoding
// ahead, one at a time, since the page has no threads for them.
void WebBackend::waitForVerticalBlank() {
    const uint64_t frame = verticalBlankCount();
    while (verticalBlankCount() == frame && hanashi_time_left_in_frame() > 0 && run_one_queued_task()) {
    }
    hanashi_next_animation_frame();
}

void WebBackend::showFrame(const uint16_t* pixels) {
    const std::size_t count = static_cast<std::size_t>(screen_width) * screen_height;
    rgba.resize(count * 4);
    for (std::size_t index = 0; index < count; ++index) {
        const uint32_t colour = widen_5650(pixels[index]);
        rgba[index * 4] = static_cast<uint8_t>(colour >> 16);
        rgba[index * 4 + 1] = static_cast<uint8_t>(colour >> 8);
        rgba[index * 4 + 2] = static_cast<uint8_t>(colour);
        rgba[index * 4 + 3] = 0xff;
    }
    hanashi_show_frame(rgba.data(), screen_width, screen_height);
}
