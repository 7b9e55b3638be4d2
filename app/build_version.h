#pragma once
// What this build is: the project's version and the commit it was built from, as
// "0.1.0 (commit 0123456789ab)"; written by the build (cmake/write_build_version.cmake).

extern const char* const build_version_text;
