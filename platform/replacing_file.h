#pragma once
// Output that replaces a file only once it is complete: it is written under a temporary name
// beside its target and renamed over the target at the end. A full disk, a failed write or an
// interrupted run leaves an older file of the target's name as it was, and no part of a new one.
// A target that is a link is followed, and one that is no regular file (a device, a FIFO, a
// terminal, as /dev/stdout, /dev/fd/N or /dev/full) is written in place, since renaming over it
// would replace it. So is an existing file whose folder refuses a temporary file, with a log
// line saying that it is not written atomically.

#include <string>

class ReplacingFile {
public:
    // Makes the empty temporary file, hidden in the target's folder and named after it. A
    // relative target stays the one the working folder gives it now.
    explicit ReplacingFile(const std::string& target);
    // Removes the temporary file unless it has taken the target's place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Whether there is a file to write: the temporary one could be made, or the target is written
    // in place.
    bool ready() const { return !path().empty(); }
    // Where the writer writes.
    const std::string& path() const { return inPlace ? target : temporary; }
    // Puts the written file in the target's place; false, removing it, where that fails.
    bool replaceTarget();
    // The system's reason ("Permission denied") once ready() or replaceTarget() answered false.
    const std::string& fault() const { return reason; }

private:
    void removeTemporary();

    std::string target;
    std::string temporary;
    std::string reason;
    bool inPlace = false;
};

// The system's reason for the errno a failed write left, for messages that name it.
std::string write_fault_reason(int error);
