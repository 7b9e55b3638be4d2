#pragma once
// Runs tests of the running test program again in a child of their own: with another temporary
// folder, or as an unprivileged user. Root reads any file, so a test of a file the program may
// not read cannot hold as root (CI runs as root): there it runs again as the user nobody,
// through setpriv (util-linux), in a temporary folder that user owns.

#include <optional>
#include <string>
#include <vector>

namespace support {

bool runsAsRoot();

enum class RunAs { sameUser, unprivilegedUser };

struct TestRun {
    int exitStatus = -1;  // the child's exit status, or 128 + the signal that ended it
    std::string output;   // its standard output and error
};

// Runs the tests that filter (gtest's --gtest_filter) names, with the variables given
// ("NAME=value") over the test's own; as nobody, TMPDIR is a folder of nobody's own. Nothing
// where the child cannot be started (no setpriv, or a program it cannot run, as under an
// emulator).
std::optional<TestRun> runTestsAgain(const std::string& filter, const std::vector<std::string>& environment,
                                     RunAs user = RunAs::sameUser);

}  // namespace support
