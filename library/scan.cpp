/*
 * Finds the novels in the catalogue folder and works out how much thumbnail memory the handheld
 * would need beside a playing one. Both jobs list a folder, drop the two dot entries and keep what
 * isNovelFolder accepts, so they agree on what counts as a novel. The scan builds Novel objects
 * and logs each decision, while the byte count works on paths alone and reads only picture sizes.
 */
#include <algorithm>
#include <iostream>
#include <memory>

#include "library/card_path.h"
#include "library/novel.h"
#include "platform/console.h"
#include "platform/log_text.h"
#include "platform/picture_storage.h"

namespace {

const std::string catalogue_folder = "novels/";

void logUnreadableFolder(const std::string& path, const std::string& reason) {
    std::cout << "Couldn't read folder: " << log_text(path) << " (" << reason << ")" << '\n' << std::flush;
}

// The catalogue's paths of the names of its listing, "." and ".." left out.
std::vector<std::string> entryPaths(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (name != "." && name != "..") {
            paths.push_back(catalogue_folder + name);
        }
    }
    return paths;
}

}  // namespace

void scanNovels(NovelList& novels) {
    std::cout << "Scanning " << catalogue_folder << " for novels" << '\n' << std::flush;
    const FolderListing listing = read_directory(catalogue_folder);
    if (!listing.reason.empty()) {
        // The scan goes on after this, over whatever names the listing still holds.
        logUnreadableFolder(catalogue_folder, listing.reason);
    }
    for (const std::string& path : entryPaths(listing.names)) {
        if (!isNovelFolder(path)) {
            // A folder that cannot be looked into, or a link loop, is not a folder without info.txt.
            const std::string fault = file_status_fault(path + "/info.txt");
            if (!fault.empty()) {
                logUnreadableFolder(path, fault);
            } else {
                std::cout << log_text(path) << " doesn't contain an info.txt file" << '\n' << std::flush;
            }
            continue;
        }
        std::cout << "Adding: " << log_text(path) << '\n' << std::flush;
        novels.push_back(std::make_unique<Novel>(path));
    }
}

// The listing gives "." and ".." like any other entry; every other name is considered,
// dot-folders and plain files included.
std::vector<std::string> catalogueEntries() {
    return entryPaths(list_directory(catalogue_folder));
}

bool isNovelFolder(const std::string& path) {
    return file_status(path + "/info.txt");
}

uint64_t handheldThumbnailBytes(const std::string& folder) {
    constexpr std::size_t entries_below_selected = 2;
    const std::size_t slash = folder.rfind('/');
    // For "novels/F" the parent is "novels"; a folder given without a slash is looked for in the
    // working folder.
    const std::string parent = slash == std::string::npos ? "." : folder.substr(0, slash);
    std::vector<std::string> novels;
    for (const std::string& name : list_directory(parent)) {
        // Paths are rebuilt in the form folder was given in, without a leading "./" for a bare
        // name, because the search below compares whole strings.
        const std::string path = slash == std::string::npos ? name : parent + "/" + name;
        if (name != "." && name != ".." && isNovelFolder(path)) {
            novels.push_back(path);
        }
    }
    const auto self = std::find(novels.begin(), novels.end(), folder);
    // The last index is capped at the end of the list: of five novels, the one at index 3 gives
    // min(3 + 2, 4) = 4, and the one at index 0 gives 2. The subtraction cannot wrap, since a
    // found novel means the list is not empty.
    const std::size_t last =
        self == novels.end()
            ? 0
            : std::min<std::size_t>(self - novels.begin() + entries_below_selected, novels.size() - 1);
    // A folder missing from its parent's listing is counted alone, with last already 0. The
    // assignment invalidates self, so it must stay after the last use of it.
    if (self == novels.end()) {
        novels = {folder};
    }
    uint64_t bytes = 0;
    for (std::size_t index = 0; index <= last; ++index) {
        int width = 0;
        int height = 0;
        // A thumbnail whose size cannot be read adds nothing to the sum.
        if (read_image_size(cardPath(novels[index] + "/thumbnail.png"), &width, &height, novels[index])) {
            bytes += handheld_picture_bytes(width, height, pixel_format_8888);
        }
    }
    return bytes;
}
