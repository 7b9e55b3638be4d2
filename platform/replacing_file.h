#pragma once
// Output that replaces a file only once it is complete: it is written under a temporary name
// beside its target and renamed over the target at the end. A full disk, a failed write or an
// interrupted run leaves an older file of the target's name as it was, and no part of a new one.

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

    // Whether the temporary file could be made.
    bool ready() const { return !temporary.empty(); }
    // Where the writer writes: the temporary file.
    const std::string& path() const { return temporary; }
    // Puts the written file in the target's place; false, removing it, where that fails.
    bool replaceTarget();

private:
    void removeTemporary();

    std::string target;
    std::string temporary;
};
