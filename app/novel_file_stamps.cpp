/*
 * Compares a fresh listing of the novel's files with the one kept from the last call, then keeps
 * the fresh one.
 */
#include "app/novel_file_stamps.h"

#include <filesystem>
#include <utility>

// take() reads the folder member, so folder must stay declared before stamps.
NovelFileStamps::NovelFileStamps(std::string folder) : folder(std::move(folder)), stamps(take()) {}

std::optional<std::string> NovelFileStamps::changedFile() {
    std::map<std::string, FileStamp> now = take();
    if (now == stamps) {
        return std::nullopt;
    }
    std::optional<std::string> changed;
    for (const auto& [path, stamp] : now) {
        const auto before = stamps.find(path);
        if (before == stamps.end() || before->second != stamp) {
            changed = path;
            break;
        }
    }
    // A removed file is looked for only when no file is new or changed.
    for (const auto& [path, stamp] : stamps) {
        if (!changed && !now.contains(path)) {
            changed = path;
        }
    }
    // Several changes at once yield one path; the next call does not report the others.
    stamps = std::move(now);
    return changed;
}

std::map<std::string, FileStamp> NovelFileStamps::take() const {
    std::map<std::string, FileStamp> taken;
    for (const char* subfolder : {"script", "background", "foreground"}) {
        std::error_code fault;
        // A missing subfolder sets fault and adds no entries, without throwing.
        for (std::filesystem::directory_iterator entry(folder + "/" + subfolder, fault), end;
             !fault && entry != end; entry.increment(fault)) {
            const std::string name = std::string(subfolder) + "/" + entry->path().filename().string();
            taken.emplace(name, file_stamp(entry->path().string()));
        }
    }
    return taken;
}
