#include "platform/replacing_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/exit_signals.h"
#include "platform/log_text.h"

namespace {

// The permissions a file made by open with mode 0666 would have, where mkstemp gives 0600.
mode_t usual_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string write_fault_reason(int error) {
    // A writer that failed without errno (a short write the library noticed) still gives a reason.
    return std::strerror(error != 0 ? error : EIO);
}

ReplacingFile::ReplacingFile(const std::string& target) {
    std::error_code fault;
    std::filesystem::path whole = std::filesystem::absolute(target, fault);
    if (fault || !whole.has_filename()) {
        reason = fault ? fault.message() : std::strerror(EISDIR);
        return;
    }
    const std::filesystem::file_status status = std::filesystem::status(whole, fault);
    const bool exists = std::filesystem::exists(status);
    // A pipe's /dev/fd/N links to "pipe:[N]", which no path resolves, so a special file keeps the
    // path it was given.
    if (exists && !std::filesystem::is_regular_file(status)) {
        this->target = whole.string();
        inPlace = true;
        return;
    }
    if (exists) {
        whole = std::filesystem::canonical(whole, fault);
        if (fault) {
            reason = fault.message();
            return;
        }
    }
    this->target = whole.string();
    temporary = (whole.parent_path() / ("." + whole.filename().string() + ".XXXXXX")).string();
    // Named for removal before the file exists, so that no moment leaves it unnamed: mkstemp
    // writes the name into this buffer before it creates the file.
    remove_at_a_second_signal(temporary.c_str());
    const int descriptor = ending_at_once() ? -1 : mkstemp(temporary.data());
    // A file begun while a second signal ends the program would outlive it.
    if (ending_at_once()) {
        if (descriptor >= 0) {
            close(descriptor);
            unlink(temporary.c_str());
        }
        keep_at_a_second_signal(temporary.c_str());
        temporary.clear();
        reason = "the run is ending";
        return;
    }
    if (descriptor < 0) {
        const int error = errno;
        keep_at_a_second_signal(temporary.c_str());
        temporary.clear();
        reason = std::strerror(error);
        // Only a folder's permissions, not a full disk, where writing in place would lose the
        // older file.
        const bool refused = error == EACCES || error == EPERM;
        if (exists && refused && access(this->target.c_str(), W_OK) == 0) {
            // The name the caller gave, which the user knows, rather than the resolved one.
            std::cout << "Writing " << log_text(target)
                      << " in place, not atomically: its folder refuses a temporary file (" << reason << ")"
                      << std::endl;
            inPlace = true;
        }
        return;
    }
    fchmod(descriptor, usual_file_mode());
    close(descriptor);
}

ReplacingFile::~ReplacingFile() {
    removeTemporary();
}

bool ReplacingFile::replaceTarget() {
    if (inPlace) {
        return true;
    }
    if (!ready()) {
        return false;
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        reason = std::strerror(errno);
        removeTemporary();
        return false;
    }
    keep_at_a_second_signal(temporary.c_str());
    temporary.clear();
    return true;
}

void ReplacingFile::removeTemporary() {
    if (temporary.empty()) {
        return;
    }
    keep_at_a_second_signal(temporary.c_str());
    unlink(temporary.c_str());
    temporary.clear();
}
