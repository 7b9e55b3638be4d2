/*
 * Measures the memory the running program takes, as a figure for the handheld. The dynamic
 * linker's list of loaded objects is walked once, with addLoadedSegments adding up the segments of
 * those that onTheHandheld accepts, and the allocator gives the heap.
 */
#include "author/program_share.h"

#include <link.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <string_view>

namespace {

// The libraries the handheld's build links too; the desktop's own (SDL2 and what it brings:
// X11, sound, D-Bus) have no part there.
constexpr std::string_view handheld_libraries[] = {
    "libstdc++.", "libc.",    "libm.",   "libgcc_s.", "libfreetype.",   "libpixman-1.",
    "libpng16.",  "libjpeg.", "libgif.", "libz.",     "libfontconfig.", "libexpat.",
};

bool onTheHandheld(std::string_view object) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept.
    const std::string_view name = object.substr(object.rfind('/') + 1);
    // The program itself comes without a name.
    if (name.empty()) {
        return true;
    }
    for (const std::string_view library : handheld_libraries) {
        // The dot ends the library's name: "libc." matches libc.so.6 but not libcrypto.so.3.
        if (name.starts_with(library)) {
            return true;
        }
    }
    return false;
}

int addLoadedSegments(dl_phdr_info* info, std::size_t, void* total) {
    if (!onTheHandheld(info->dlpi_name != nullptr ? info->dlpi_name : "")) {
        // Zero tells dl_iterate_phdr to go on with the next object; any other value would end the
        // walk.
        return 0;
    }
    for (int index = 0; index < info->dlpi_phnum; ++index) {
        // p_memsz counts bss as well, which takes no room in the file.
        if (info->dlpi_phdr[index].p_type == PT_LOAD) {
            *static_cast<uint64_t*>(total) += info->dlpi_phdr[index].p_memsz;
        }
    }
    return 0;
}

std::string machineName() {
    utsname names{};
    return uname(&names) == 0 ? std::string(names.machine) : std::string("this machine");
}

}  // namespace

ProgramShare measureProgramShare() {
    ProgramShare share;
    dl_iterate_phdr(addLoadedSegments, &share.image);
    share.heap = mallinfo2().uordblks;
    share.source =
        "measured from this build (" + machineName() + "), not from a build for the handheld's MIPS CPU";
    return share;
}
