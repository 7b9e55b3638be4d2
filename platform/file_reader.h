#pragma once
// The one way the program reads the files it is handed: a novel's info.txt, its scripts and
// pictures, and pad scripts. A file is opened without blocking and without passing to child
// processes, checked through the open descriptor, and read only up to the largest size the kit
// settings allow for its kind, so that no FIFO, device or giant file can stall or swamp a run.
// A file may be confined to a folder: then it is refused where its resolved path lies outside
// that folder's resolved path, so that no link leads out of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fault.h"
#include "platform/file_stamp.h"

enum class FileKind { info, script, picture, padScript };

using FileFault = Fault;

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

// A file opened and checked as read_file checks it, read in pieces from its start; closed when
// it goes. A read past its kind's limit (a file that grew) or a failed read ends the data and
// leaves the fault.
class OpenedFile {
public:
    OpenedFile() = default;
    ~OpenedFile();
    OpenedFile(OpenedFile&& other) noexcept;
    OpenedFile& operator=(OpenedFile&& other) noexcept;
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool opened() const { return descriptor >= 0 && fault == FileFault::none; }
    // Up to `count` bytes at the place reached; 0 at the end of the data.
    std::size_t read(void* data, std::size_t count);
    // Passes over up to `count` bytes without reading them; answers how many it passed.
    uint64_t skip(uint64_t count);

    FileFault fault = FileFault::none;
    std::string reason;  // as FileContents::reason
    FileStamp stamp;

private:
    friend OpenedFile open_file(std::string_view path, FileKind kind, std::string_view confine);

    int descriptor = -1;
    uint64_t size = 0;
    uint64_t offset = 0;
    uint64_t limit = 0;
};

// The link-out refusal where path resolves outside the resolved folder `confine`; none where it
// lies inside, where confine is empty, or where path cannot be resolved (its open then says why).
Refusal confinement_refusal(std::string_view path, std::string_view confine);
// The regular file at path, opened for reading in pieces; a stream is refused for every kind.
OpenedFile open_file(std::string_view path, FileKind kind, std::string_view confine = {});
// The whole file. Only a regular file is read, except that a pad script may also be a pipe or
// a device, which is then read as it comes, up to the same limit; a folder is never read.
FileContents read_file(std::string_view path, FileKind kind, std::string_view confine = {});
// At most the first `count` bytes, with the same checks: enough for a header.
FileContents read_file_start(std::string_view path, FileKind kind, std::size_t count,
                             std::string_view confine = {});
// What an open descriptor gives up to its end, as a pad script of read_file would be read.
FileContents read_stream(int descriptor, FileKind kind);
