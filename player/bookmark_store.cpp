/*
 * Keeps reading places and pages seen on disk, with a set in memory of the novels that have a
 * bookmark. The set is filled at construction and then follows saves, removals and refused
 * bookmarks, so a file deleted from outside is noticed only when it is next looked at. Pages seen
 * must be opened for a novel before they can be asked for or added to. Both kinds of file go
 * through write, and both count only while the script still has the identity stored with them.
 */
#include "player/bookmark_store.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/console.h"
#include "platform/file_reader.h"
#include "platform/file_stamp.h"
#include "platform/log_text.h"
#include "platform/replacing_file.h"
#include "player/bookmark_file.h"

namespace {

constexpr std::string_view bookmark_ending = ".bookmark";
constexpr std::string_view seen_ending = ".seen";
constexpr std::string_view set_aside_ending = ".set-aside";

}  // namespace

BookmarkStore::BookmarkStore(std::string folder) : folder(std::move(folder)) {
    for (const std::string& name : list_directory(this->folder)) {
        // The strict size test leaves out a file named just .bookmark, which would list a novel
        // without a name; tale.bookmark gives tale.
        if (name.size() > bookmark_ending.size() && name.ends_with(bookmark_ending) &&
            file_stamp(this->folder + "/" + name).regular) {
            bookmarked.insert(name.substr(0, name.size() - bookmark_ending.size()));
        }
    }
}

std::string BookmarkStore::fileOf(std::string_view novel, std::string_view ending) const {
    return folder + "/" + std::string(novel) + std::string(ending);
}

bool BookmarkStore::hasBookmark(std::string_view novel) const {
    return bookmarked.find(novel) != bookmarked.end();
}

bool BookmarkStore::write(const std::string& path, const std::string& text) {
    std::error_code ignored;
    // The error is ignored because a folder that could not be made shows as a failure when the
    // file is written.
    std::filesystem::create_directories(folder, ignored);
    ReplacingFile output(path);
    if (!output.ready()) {
        return false;
    }
    {
        std::ofstream stream(output.path(), std::ios::binary | std::ios::trunc);
        stream << text;
        // Closing before the test brings out errors in text still buffered, so that they stop the
        // replacement below.
        stream.close();
        if (!stream) {
            return false;
        }
    }
    return output.replaceTarget();
}

bool BookmarkStore::save(const ReadingPlace& place) {
    const std::string path = fileOf(place.novel, bookmark_ending);
    const std::optional<ScriptIdentity> script = identifyScript(place.scriptPath);
    if (!script || !write(path, bookmarkText(Bookmark{place.novel, place.command, *script}))) {
        std::cout << "Couldn't save the bookmark " << log_text(path) << std::endl;
        return false;
    }
    bookmarked.insert(place.novel);
    std::cout << "Saved the bookmark " << log_text(path) << std::endl;
    return true;
}

// The new name no longer ends in .bookmark, so a later run does not list it. An earlier file set
// aside for the same novel is replaced.
void BookmarkStore::setAside(const std::string& path, std::string_view why) {
    std::error_code failed;
    std::filesystem::rename(path, path + std::string(set_aside_ending), failed);
    std::cout << "Set aside the bookmark " << log_text(path) << ": " << why << std::endl;
}

std::optional<std::size_t> BookmarkStore::resumePoint(std::string_view novel, const std::string& scriptPath) {
    if (!hasBookmark(novel)) {
        return std::nullopt;
    }
    const std::string path = fileOf(novel, bookmark_ending);
    const FileContents contents = read_file(path, FileKind::info);
    // The file went away after it was listed, so the novel is dropped from the set without a log
    // line.
    if (contents.fault == FileFault::missing) {
        bookmarked.erase(bookmarked.find(novel));
        return std::nullopt;
    }
    const std::optional<Bookmark> bookmark = contents.read() ? parseBookmark(contents.bytes) : std::nullopt;
    std::string_view why;
    // The file holds the name as log_text gives it, so that form is compared; a file that could
    // not be read counts as damaged. A script that cannot be identified gives an empty optional,
    // which equals no stored identity and so counts as changed.
    if (!bookmark || bookmark->novel != log_text(novel)) {
        why = "it is damaged";
    } else if (identifyScript(scriptPath) != bookmark->script) {
        why = "its script has changed";
    } else {
        return bookmark->command;
    }
    bookmarked.erase(bookmarked.find(novel));
    setAside(path, why);
    return std::nullopt;
}

void BookmarkStore::removeBookmark(std::string_view novel) {
    if (const auto found = bookmarked.find(novel); found != bookmarked.end()) {
        bookmarked.erase(found);
        std::error_code ignored;
        std::filesystem::remove(fileOf(novel, bookmark_ending), ignored);
    }
}

std::optional<std::string> BookmarkStore::newestBookmark() const {
    std::optional<std::string> newest;
    int64_t newestTime = 0;
    for (const std::string& novel : bookmarked) {
        const FileStamp stamp = file_stamp(fileOf(novel, bookmark_ending));
        // The first regular file is taken whatever its time; on equal times the name that sorts
        // first stays.
        if (stamp.regular && (!newest || stamp.modified_ns > newestTime)) {
            newest = novel;
            newestTime = stamp.modified_ns;
        }
    }
    return newest;
}

void BookmarkStore::openNewestOnNextList() {
    // The novel is chosen now, not when the list takes it; without bookmarks there is no request.
    novelToOpen = newestBookmark();
}

std::optional<std::string> BookmarkStore::takeNovelToOpen() {
    return std::exchange(novelToOpen, std::nullopt);
}

void BookmarkStore::openSeenPages(std::string_view novel, const std::string& scriptPath) {
    const std::optional<ScriptIdentity> script = identifyScript(scriptPath);
    const std::string path = fileOf(novel, seen_ending);
    const FileContents contents = read_file(path, FileKind::info);
    std::optional<SeenPages> seen = contents.read() ? SeenPages::parse(contents.bytes) : std::nullopt;
    if (contents.read() && !seen) {
        std::cout << "Couldn't read the pages seen in " << log_text(path) << ": counting them afresh"
                  << std::endl;
    }
    // A record for another script is dropped here, in memory; its file stays until markSeen next
    // writes. A script that cannot be identified gets an empty record with a default identity.
    if (!seen || !script || seen->scriptIdentity() != *script) {
        seen = SeenPages(script.value_or(ScriptIdentity{}));
    }
    seenByNovel.insert_or_assign(std::string(novel), std::move(*seen));
}

bool BookmarkStore::seen(std::string_view novel, std::size_t command) const {
    const auto found = seenByNovel.find(novel);
    return found != seenByNovel.end() && found->second.holds(command);
}

void BookmarkStore::markSeen(std::string_view novel, std::size_t first, std::size_t end) {
    const auto found = seenByNovel.find(novel);
    // Does nothing for a novel whose pages seen were not opened, and writes no file when add
    // answers false.
    if (found == seenByNovel.end() || !found->second.add(first, end)) {
        return;
    }
    const std::string path = fileOf(novel, seen_ending);
    // Said once a run: a reader on a read-only card reads on without the record.
    if (!write(path, found->second.text()) && !seenWriteFailed) {
        // The flag silences only the message: later pages are still added in memory, and writing
        // them is tried again.
        seenWriteFailed = true;
        std::cout << "Couldn't keep the pages seen in " << log_text(path) << std::endl;
    }
}
