/*
 * Starts child processes through spawn_program, either with the caller's memory peak lowered first
 * or with their output silenced.
 */
#include "support/spawn.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace support {

pid_t spawnProgram(const SpawnRequest& request) {
    malloc_trim(0);
    // Writing 5 resets the peak to present use, so the trim has to come first.
    std::ofstream("/proc/self/clear_refs") << "5";
    return spawn_program(request);
}

pid_t startQuietly(const std::vector<std::string>& command) {
    if (command.empty()) {
        return -1;
    }
    return spawn_program({.file = command[0],
                          .words = command,
                          .writingTo = {{STDOUT_FILENO, "/dev/null"}, {STDERR_FILENO, "/dev/null"}}});
}

}  // namespace support
