#pragma once
// Starting a program from a test or a benchmark, through the kit's posix_spawn helper.

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/spawn_program.h"

namespace support {

// Starts the program as the request says; its process id, or -1 when it cannot be started. The
// child runs on the caller's memory until exec, and the kernel counts that memory's peak as the
// child's: the caller's own peak (its fixtures built) first comes down to what it holds now.
pid_t spawnProgram(const SpawnRequest& request);

// Starts command[0] with the arguments after it, its standard output and error sent to
// /dev/null so that its log stays out of the caller's output; -1 where it cannot start.
pid_t startQuietly(const std::vector<std::string>& command);

}  // namespace support
