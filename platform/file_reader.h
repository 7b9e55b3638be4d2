#pragma once
// The one way the program reads the files it is handed: a novel's info.txt, its scripts and
// pictures, and pad scripts. A file is opened without blocking and without passing to child
// processes, checked through the open descriptor, and read only up to the largest size the kit
// settings allow for its kind, so that no FIFO, device or giant file can stall or swamp a run.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"

enum class FileKind { info, script, picture, padScript };

enum class FileFault { none, missing, notRegularFile, folder, tooLarge, outOfMemory, unreadable };

struct FileContents {
    std::string bytes;
    FileFault fault = FileFault::none;
    // Why the file was refused, as the end of a log line says it: "no such file", "not a
    // regular file", "larger than 256 MiB", ...; empty when it was read.
    std::string reason;
    // The status of the file that was read (the empty stamp for a stream).
    FileStamp stamp;

    bool read() const { return fault == FileFault::none; }
};

// The whole file. Only a regular file is read, except that a pad script may also be a pipe or
// a device, which is then read as it comes, up to the same limit; a folder is never read.
FileContents read_file(std::string_view path, FileKind kind);
// At most the first `count` bytes, with the same checks: enough for a header.
FileContents read_file_start(std::string_view path, FileKind kind, std::size_t count);
// What an open descriptor gives up to its end, as a pad script of read_file would be read.
FileContents read_stream(int descriptor, FileKind kind);
