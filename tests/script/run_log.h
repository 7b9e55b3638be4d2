#pragma once

#include <iostream>
#include <sstream>
#include <string>

#include "script/script.h"
#include "script/stage.h"

// Runs the script once onto stage and answers everything the run wrote to the standard output stream.
inline std::string runLog(Script& script, Stage& stage) {
    std::ostringstream log;
    std::streambuf* const standardOutput = std::cout.rdbuf(log.rdbuf());
    script.run(stage);
    std::cout.rdbuf(standardOutput);
    return log.str();
}
