/*
 * Turns a file's status into a stamp; a failed stat and anything but a regular file both give the
 * empty stamp.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <string>

namespace {

int64_t nanoseconds(const timespec& time) {
    // The cast comes first so that the product is 64-bit: 2 s and 5 ns give 2'000'000'005.
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FileStamp stamp_of_status(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) {
        return {};
    }
    return {true,
            static_cast<uint64_t>(status.st_dev),
            static_cast<uint64_t>(status.st_ino),
            static_cast<int64_t>(status.st_size),
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

FileStamp file_stamp(std::string_view path) {
    struct stat status {};
    // stat follows links, so a link gives the stamp of its target.
    if (stat(std::string(path).c_str(), &status) != 0) {
        return {};
    }
    return stamp_of_status(status);
}
