#include "bench/screen_frame.h"

#include <chrono>

#include "core/state.h"
#include "platform/kit.h"

namespace bench {

double secondsToDraw(State& screen) {
    const auto start = std::chrono::steady_clock::now();
    start_drawing();
    clear_screen(0xff000080);
    screen.draw();
    end_drawing();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
