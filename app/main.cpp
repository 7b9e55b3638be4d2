/*
 * Opens closed standard streams first, then splits argv; with argc 0, both path and arguments are
 * empty.
 */
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/console.h"

int main(int argc, char** argv) {
    open_closed_standard_streams();
    std::string programPath = argc > 0 ? argv[0] : "";
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runProgram(programPath, arguments);
}
