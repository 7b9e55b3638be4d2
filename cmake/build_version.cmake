# hanashi_build_version: a library that holds build_version_text (app/build_version.h). Its
# source is written again at every build, so the commit it names is the one being built.

set(HANASHI_BUILD_VERSION_SOURCE ${CMAKE_BINARY_DIR}/generated/build_version.cpp)
add_custom_target(hanashi_build_version_source
    COMMAND ${CMAKE_COMMAND}
        -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
        -DVERSION=${PROJECT_VERSION}
        -DOUTPUT=${HANASHI_BUILD_VERSION_SOURCE}
        -P ${CMAKE_CURRENT_LIST_DIR}/write_build_version.cmake
    BYPRODUCTS ${HANASHI_BUILD_VERSION_SOURCE}
    COMMENT "Naming the commit this build is made from"
    VERBATIM)
add_library(hanashi_build_version STATIC ${HANASHI_BUILD_VERSION_SOURCE})
target_include_directories(hanashi_build_version PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(hanashi_build_version hanashi_build_version_source)
