#include "platform/replacing_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/exit_signals.h"

namespace {

// The permissions a file made by open with mode 0666 would have, where mkstemp gives 0600.
mode_t usual_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& target) {
    std::error_code fault;
    std::filesystem::path whole = std::filesystem::absolute(target, fault);
    if (fault || !whole.has_filename()) {
        return;
    }
    const std::filesystem::file_status status = std::filesystem::status(whole, fault);
    if (std::filesystem::exists(status)) {
        whole = std::filesystem::canonical(whole, fault);
        if (fault) {
            return;
        }
    }
    this->target = whole.string();
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        inPlace = true;
        return;
    }
    std::string pattern = (whole.parent_path() / ("." + whole.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) {
        return;
    }
    fchmod(descriptor, usual_file_mode());
    close(descriptor);
    temporary = std::move(pattern);
    remove_at_a_second_signal(temporary.c_str());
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
        removeTemporary();
        return false;
    }
    keep_at_a_second_signal(temporary.c_str());
    temporary.clear();
    return true;
}

void ReplacingFile::removeTemporary() {
    if (!ready()) {
        return;
    }
    keep_at_a_second_signal(temporary.c_str());
    unlink(temporary.c_str());
    temporary.clear();
}
