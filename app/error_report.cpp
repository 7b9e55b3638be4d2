/*
 * Flushes each message at once, so none waits in a buffer.
 */
#include "app/error_report.h"

#include <iostream>

void reportError(const std::string& message) {
    std::cerr << "hanashi: " << message << std::endl;
}
