/*
 * Opens no window: answers null and says why in reason.
 */
#include "app/window.h"

std::unique_ptr<WindowBackend> openWindow(int, bool, const std::string&, std::string& reason) {
    reason = "this build has no window (it was built with HANASHI_DESKTOP=OFF)";
    return nullptr;
}
