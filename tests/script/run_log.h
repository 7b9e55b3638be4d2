#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "script/script.h"

// Runs the script once and answers everything the run wrote to the standard output stream.
inline std::string runLog(Script& script) {
    std::ostringstream log;
    std::streambuf* const standardOutput = std::cout.rdbuf(log.rdbuf());
    script.run();
    std::cout.rdbuf(standardOutput);
    return log.str();
}
