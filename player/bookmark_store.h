#pragma once
// A reader's bookmarks and pages seen, one pair of files per novel in the saves folder:
// NAME.bookmark and NAME.seen, NAME the novel's entry in novels/. Files are replaced whole, so an
// interrupted save leaves the older one.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "player/seen_pages.h"

// Where a reader is: the novel (its entry name), its start script's path and the first command
// of the page shown.
struct ReadingPlace {
    std::string novel;
    std::string scriptPath;
    std::size_t command = 0;
};

class BookmarkStore {
public:
    // The folder is made at the first save; the bookmarks in it now are listed.
    explicit BookmarkStore(std::string folder);

    bool hasBookmark(std::string_view novel) const;
    // Writes the place's bookmark and logs it; logs why where it could not be written.
    bool save(const ReadingPlace& place);
    // The command to resume the novel at. A bookmark whose script has changed, or a damaged
    // one, is set aside (renamed) with a log line, and gives none, as no bookmark does.
    std::optional<std::size_t> resumePoint(std::string_view novel, const std::string& scriptPath);
    void removeBookmark(std::string_view novel);
    // The novel whose bookmark was saved last; none without bookmarks.
    std::optional<std::string> newestBookmark() const;

    // Asks the next novel list to open the newest bookmark; the list takes the request once.
    void openNewestOnNextList();
    std::optional<std::string> takeNovelToOpen();

    // Reads the novel's pages seen for its script as it stands now; those of another version
    // count for nothing.
    void openSeenPages(std::string_view novel, const std::string& scriptPath);
    bool seen(std::string_view novel, std::size_t command) const;
    // Counts a page as shown and keeps the record when it grew.
    void markSeen(std::string_view novel, std::size_t first, std::size_t end);

    const std::string& folderPath() const { return folder; }

private:
    std::string fileOf(std::string_view novel, std::string_view ending) const;
    bool write(const std::string& path, const std::string& text);
    void setAside(const std::string& path, std::string_view why);

    std::string folder;
    std::set<std::string, std::less<>> bookmarked;
    std::map<std::string, SeenPages, std::less<>> seenByNovel;
    std::optional<std::string> novelToOpen;
    bool seenWriteFailed = false;
};
