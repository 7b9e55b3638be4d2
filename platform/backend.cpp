/*
 * Keeps the process's one current backend as a plain pointer, null until set_backend is called. It
 * takes no ownership, so whoever sets a backend must keep it alive while it is current.
 */
#include "platform/backend.h"

#include "platform/current_backend.h"
#include "platform/kit.h"

namespace {

Backend* activeBackend = nullptr;

}  // namespace

void set_backend(Backend* backend) {
    activeBackend = backend;
}

Backend* current_backend() {
    return activeBackend;
}

void request_exit() {
    quit = true;
}
