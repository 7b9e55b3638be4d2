#pragma once
// A file's identity and version as its status gives them: a file rewritten, replaced, made or
// removed shows a different stamp.

#include <cstdint>
#include <string_view>

struct stat;

struct FileStamp {
    bool regular = false;  // false for a missing path and for anything but a regular file
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of what the path names now; the empty stamp where nothing regular is there.
FileStamp file_stamp(std::string_view path);
// The stamp of a status already taken.
FileStamp stamp_of_status(const struct stat& status);
