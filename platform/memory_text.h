#pragma once

#include <cstdint>
#include <string>

// Which way a size is rounded to the tenth of a MiB a message shows: a need up and a free
// amount down, so that a message never shows a need that would seem to fit.
enum class Rounding { nearest, up, down };

// "2.0 MiB", "1.4 MiB".
std::string mebibytes(uint64_t bytes, Rounding rounding);
