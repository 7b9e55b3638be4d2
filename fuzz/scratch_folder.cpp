/*
 * Holds one temporary folder in a function-local static, so the first call to either function
 * makes it and later calls share it.
 */
#include "scratch_folder.h"

#include "support/temp_folder.h"

namespace {

const support::TempFolder& scratch() {
    static const support::TempFolder folder("hanashi-fuzz");
    return folder;
}

}  // namespace

const std::filesystem::path& scratchFolder() {
    return scratch().path();
}

void writeScratchFile(const std::filesystem::path& path, std::string_view bytes) {
    scratch().write(path.lexically_relative(scratch().path()), bytes);
}
