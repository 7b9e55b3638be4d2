#pragma once
// The back end chosen by set_backend, for the parts of the kit that sample or pace through it.

#include "platform/backend.h"

// The back end in use, or null before one is set.
Backend* current_backend();
