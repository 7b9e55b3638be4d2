#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/byte_size_text.h"
#include "platform/kit_settings.h"

namespace {

// Closes the descriptor on every way out of the read.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor(descriptor) {}
    ~Descriptor() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int descriptor;
};

uint64_t largest_file(FileKind kind) {
    const KitSettings& settings = kit_settings();
    switch (kind) {
        case FileKind::info:
            return settings.largest_info_file;
        case FileKind::script:
            return settings.largest_script_file;
        case FileKind::picture:
            return settings.largest_picture_file;
        case FileKind::padScript:
            return settings.largest_pad_script;
    }
    return 0;
}

// Pad scripts are the user's own input, which may come through a pipe or a FIFO and wait for
// its writer; a novel's files must be files.
bool reads_streams(FileKind kind) {
    return kind == FileKind::padScript;
}

FileContents refused(FileFault fault, std::string reason) {
    FileContents contents;
    contents.fault = fault;
    contents.reason = std::move(reason);
    return contents;
}

FileContents too_large(FileKind kind) {
    return refused(FileFault::tooLarge, "larger than " + byte_size_text(largest_file(kind)));
}

FileContents unreadable(int error) {
    return refused(FileFault::unreadable, std::string("cannot be read: ") + std::strerror(error));
}

// Reads up to `wanted` bytes, or to the end where that comes first; the buffer starts at
// `expected` (the file's size where it is known) and grows only for a file that grows.
// Answers false with errno set on a read error.
bool read_up_to(int descriptor, uint64_t wanted, uint64_t expected, std::string& bytes) {
    constexpr uint64_t first_stream_buffer = 64 * 1024;
    uint64_t capacity = std::min(wanted, expected > 0 ? expected : first_stream_buffer);
    // A stream's buffer is reserved whole, so that growing it never copies what came already;
    // only the pages it fills are taken. Where the address space is too small for that, it
    // grows as it fills.
    if (expected == 0) {
        try {
            bytes.reserve(static_cast<std::size_t>(wanted));
        } catch (const std::bad_alloc&) {
            bytes.clear();
        }
    }
    bytes.resize(static_cast<std::size_t>(capacity));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (filled >= wanted) {
                return true;
            }
            capacity = std::min(wanted, std::max<uint64_t>(capacity * 2, first_stream_buffer));
            bytes.resize(static_cast<std::size_t>(capacity));
        }
        const ssize_t count = read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            bytes.resize(filled);
            return true;
        }
        filled += static_cast<std::size_t>(count);
    }
}

// Reads an open descriptor whose status is taken; `count` bytes at most when it is not zero.
FileContents read_open(int descriptor, FileKind kind, const struct stat& status, std::size_t count) {
    if (S_ISDIR(status.st_mode)) {
        return refused(FileFault::folder, "a folder, not a file");
    }
    const bool regular = S_ISREG(status.st_mode);
    if (!regular && !reads_streams(kind)) {
        return refused(FileFault::notRegularFile, "not a regular file");
    }
    const uint64_t limit = largest_file(kind);
    const uint64_t size = regular ? static_cast<uint64_t>(std::max<off_t>(status.st_size, 0)) : 0;
    if (count == 0 && size > limit) {
        return too_large(kind);
    }
    // One byte past the limit tells a file that grew past it while being read.
    const uint64_t wanted = count > 0 ? std::min<uint64_t>(count, limit) : limit + 1;
    // A 32-bit size_t holds less than a file size or a limit of the settings can be.
    if (wanted > std::numeric_limits<std::size_t>::max()) {
        return refused(FileFault::tooLarge, "larger than this machine's memory");
    }
    FileContents contents;
    try {
        if (!read_up_to(descriptor, wanted, size > 0 ? size + 1 : 0, contents.bytes)) {
            return unreadable(errno);
        }
    } catch (const std::bad_alloc&) {
        return refused(FileFault::outOfMemory, "too large for the memory left");
    }
    if (contents.bytes.size() > limit) {
        return too_large(kind);
    }
    contents.stamp = stamp_of_status(status);
    return contents;
}

// The resolved path of path, and whether it lies inside the resolved confining folder; the
// folder itself may be a link. Empty where the path cannot be resolved (errno tells why).
std::string resolved_path(std::string_view path) {
    char* resolved = realpath(std::string(path).c_str(), nullptr);
    if (resolved == nullptr) {
        return {};
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool lies_inside(const std::string& resolved, std::string_view confine) {
    const std::string folder = resolved_path(confine);
    if (folder.empty()) {
        return false;
    }
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    return resolved.starts_with(prefix);
}

Refusal link_out() {
    return {FileFault::linkOutOfNovel, "a link out of the novel's folder"};
}

FileContents open_failure(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return refused(FileFault::missing, "no such file");
    }
    // A socket cannot be opened at all.
    if (error == ENXIO) {
        return refused(FileFault::notRegularFile, "not a regular file");
    }
    return unreadable(error);
}

// Opens the path without blocking where its kind reads no streams, and takes its status; the
// refusal where it cannot, or where it resolves outside `confine` (when given).
FileContents open_path(std::string_view path, FileKind kind, std::string_view confine, int* descriptor,
                       struct stat* status) {
    std::string opened(path);
    if (!confine.empty()) {
        opened = resolved_path(path);
        if (opened.empty()) {
            return open_failure(errno);
        }
        if (!lies_inside(opened, confine)) {
            Refusal refusal = link_out();
            return refused(refusal.fault, std::move(refusal.text));
        }
    }
    const int blocking = reads_streams(kind) ? 0 : O_NONBLOCK;
    *descriptor = open(opened.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | blocking);
    if (*descriptor < 0) {
        return open_failure(errno);
    }
    if (fstat(*descriptor, status) != 0) {
        return unreadable(errno);
    }
    return {};
}

FileContents read_path(std::string_view path, FileKind kind, std::size_t count, std::string_view confine) {
    int descriptor = -1;
    struct stat status {};
    FileContents opened = open_path(path, kind, confine, &descriptor, &status);
    const Descriptor file(descriptor);
    if (!opened.read()) {
        return opened;
    }
    return read_open(file.descriptor, kind, status, count);
}

}  // namespace

FileContents read_file(std::string_view path, FileKind kind, std::string_view confine) {
    return read_path(path, kind, 0, confine);
}

FileContents read_file_start(std::string_view path, FileKind kind, std::size_t count,
                             std::string_view confine) {
    return read_path(path, kind, std::max<std::size_t>(count, 1), confine);
}

Refusal confinement_refusal(std::string_view path, std::string_view confine) {
    if (confine.empty()) {
        return {};
    }
    const std::string resolved = resolved_path(path);
    return resolved.empty() || lies_inside(resolved, confine) ? Refusal() : link_out();
}

OpenedFile open_file(std::string_view path, FileKind kind, std::string_view confine) {
    OpenedFile file;
    struct stat status {};
    const FileContents opened = open_path(path, kind, confine, &file.descriptor, &status);
    if (!opened.read()) {
        file.fault = opened.fault;
        file.reason = opened.reason;
        return file;
    }
    if (S_ISDIR(status.st_mode)) {
        file.fault = FileFault::folder;
        file.reason = "a folder, not a file";
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.fault = FileFault::notRegularFile;
        file.reason = "not a regular file";
        return file;
    }
    file.limit = largest_file(kind);
    file.size = static_cast<uint64_t>(std::max<off_t>(status.st_size, 0));
    if (file.size > file.limit) {
        file.fault = FileFault::tooLarge;
        file.reason = too_large(kind).reason;
        return file;
    }
    file.stamp = stamp_of_status(status);
    return file;
}

OpenedFile::~OpenedFile() {
    if (descriptor >= 0) {
        close(descriptor);
    }
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : fault(other.fault),
      reason(std::move(other.reason)),
      stamp(other.stamp),
      descriptor(std::exchange(other.descriptor, -1)),
      size(other.size),
      offset(other.offset),
      limit(other.limit) {}

OpenedFile& OpenedFile::operator=(OpenedFile&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) {
            close(descriptor);
        }
        fault = other.fault;
        reason = std::move(other.reason);
        stamp = other.stamp;
        descriptor = std::exchange(other.descriptor, -1);
        size = other.size;
        offset = other.offset;
        limit = other.limit;
    }
    return *this;
}

std::size_t OpenedFile::read(void* data, std::size_t count) {
    if (!opened() || count == 0) {
        return 0;
    }
    // One byte past the limit tells a file that grew past it while being read.
    const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(count, limit + 1 - offset));
    ssize_t got = 0;
    do {
        got = ::read(descriptor, data, wanted);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fault = FileFault::unreadable;
        reason = unreadable(errno).reason;
        return 0;
    }
    offset += static_cast<uint64_t>(got);
    if (offset > limit) {
        fault = FileFault::tooLarge;
        reason = "larger than " + byte_size_text(limit);
        return 0;
    }
    return static_cast<std::size_t>(got);
}

uint64_t OpenedFile::skip(uint64_t count) {
    if (!opened()) {
        return 0;
    }
    // Past the size the status gave, the bytes are read, so that a file that grew is still seen.
    const uint64_t passed = std::min(count, size - std::min(offset, size));
    if (passed > 0 && lseek(descriptor, static_cast<off_t>(offset + passed), SEEK_SET) < 0) {
        fault = FileFault::unreadable;
        reason = unreadable(errno).reason;
        return 0;
    }
    offset += passed;
    uint64_t left = count - passed;
    char buffer[4096];
    while (left > 0) {
        const std::size_t got =
            read(buffer, static_cast<std::size_t>(std::min<uint64_t>(left, sizeof buffer)));
        if (got == 0) {
            break;
        }
        left -= got;
    }
    return count - left;
}

FileContents read_stream(int descriptor, FileKind kind) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return unreadable(errno);
    }
    return read_open(descriptor, kind, status, 0);
}
