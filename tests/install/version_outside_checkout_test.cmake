# A source tree that is no git checkout of its own is described as such, even where it lies
# inside another checkout (this test's folder lies in the build tree).
#   cmake -DWRITER=.../write_build_version.cmake -DWORK=<empty folder> -P this file

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/source")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/source -DVERSION=9.8.7
    -DOUTPUT=${WORK}/build_version.cpp -P ${WRITER}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the version writer failed: ${failed}")
endif()
file(READ "${WORK}/build_version.cpp" written)
if(NOT written MATCHES "\"9\\.8\\.7 \\(not built from a git checkout\\)\"")
    message(FATAL_ERROR "the version of a tree outside git reads:\n${written}")
endif()
file(REMOVE_RECURSE "${WORK}")
