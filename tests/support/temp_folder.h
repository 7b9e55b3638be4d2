#pragma once
// A fresh folder for one test, benchmark or fuzz run inside the run's temporary folder ($TMPDIR,
// which ctest points at a folder of the build tree), removed with all it holds. Its name is made
// anew each time, so nothing another run left in the temporary folder is found in it. Only the
// process that made it removes it: a forked child leaves it to its parent.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace support {

class TempFolder {
public:
    // The folder's name starts with prefix; throws std::runtime_error where it cannot be made.
    explicit TempFolder(std::string_view prefix = "hanashi");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return root; }
    std::filesystem::path path(const std::filesystem::path& relative) const { return root / relative; }

    // Writes bytes to a file inside the folder, making its folders, in place of any file there;
    // answers its path. Throws std::runtime_error where it cannot.
    std::filesystem::path write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    pid_t owner;
    std::filesystem::path root;
};

// A temporary folder that is the working folder while it lives; the previous working folder
// comes back when it goes.
class WorkingFolder {
public:
    explicit WorkingFolder(std::string_view prefix = "hanashi");
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    const std::filesystem::path& path() const { return folder.path(); }

private:
    std::filesystem::path previous;
    TempFolder folder;
};

}  // namespace support
