# Writes OUTPUT, a C++ source that defines build_version_text: VERSION and the commit that
# SOURCE_DIR was built from, or a note that it is no git checkout.
#   cmake -DSOURCE_DIR=... -DVERSION=... -DOUTPUT=... -P write_build_version.cmake
# The file is rewritten only when its text changes, so a build at the same commit recompiles
# nothing.

set(described "not built from a git checkout")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM)
    execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} rev-parse --show-toplevel
        OUTPUT_VARIABLE top_level RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A source tree unpacked inside some other checkout must not take that checkout's commit.
    file(REAL_PATH "${SOURCE_DIR}" source_real)
    if(NOT failed)
        file(REAL_PATH "${top_level}" top_level)
    endif()
    if(NOT failed AND top_level STREQUAL source_real)
        execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
            OUTPUT_VARIABLE commit RESULT_VARIABLE failed
            OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        execute_process(COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
            OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(NOT failed AND changes STREQUAL "")
            set(described "commit ${commit}")
        elseif(NOT failed)
            set(described "commit ${commit}, with local changes")
        endif()
    endif()
endif()

file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Written by the build from the project's version and its git commit.
#include "app/build_version.h"

const char* const build_version_text = "@VERSION@ (@described@)";
]] @ONLY)
