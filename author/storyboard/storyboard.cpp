/*
 * Plays a novel, saves each page it draws as a picture, and then builds the web pages and contact
 * sheets that show them. Storyboard::make runs the steps in a fixed order: the folders are tested,
 * the novel is checked, the play hands its pages to StoryboardPages, and the writers are waited
 * for before anything is made from the pages. writePages must come before writeContactSheetFile
 * and report, because it fills errorPages and htmlFiles, which they read. A step that cannot go on
 * prints its reason through fail and returns false, which ends the run.
 */
#include "author/storyboard/storyboard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "author/check/check_setup.h"
#include "author/check/novel_check.h"
#include "author/storyboard/contact_sheet.h"
#include "author/storyboard/page_writer.h"
#include "author/storyboard/progress_report.h"
#include "author/storyboard/storyboard_html.h"
#include "author/storyboard/storyboard_play.h"
#include "core/muted_log.h"
#include "library/card_path.h"
#include "library/novel.h"
#include "platform/exit_signals.h"
#include "platform/file_reader.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "platform/output_file_buffer.h"
#include "platform/replacing_file.h"

namespace {

constexpr const char* thumbnail_file = "thumbnail.png";
constexpr const char* script_file = "main.scr";

// Collects the pages of the play, queueing each picture for the writers and counting them.
class StoryboardPages final : public PageSink {
public:
    StoryboardPages(std::filesystem::path folder, const PageRange& range, ProgressReport& progress)
        : folder(std::move(folder)), range(range), progress(progress), writer(writerThreads()) {}

    void pagesInNovel(uint64_t count) override {
        novelPages = count;
        // Limits an open or too long range to the novel's end before counting: 5-10 in a novel of
        // 8 pages gives a total of 4. A range that starts past the end gives 0, where the unsigned
        // subtraction would wrap to a huge number.
        const uint64_t last = range.last ? std::min(*range.last, count) : count;
        progress.setTotal(last >= range.first ? last - range.first + 1 : 0);
    }

    bool takePage(StoryboardPage page, const uint16_t* frame) override {
        // The frame is copied because a worker may compress it after this call has returned.
        // page.number is read here, before the page is moved into pages.
        writer.write((folder / pageFileName(page.number)).string(),
                     std::vector<uint16_t>(frame, frame + screen_width * screen_height));
        pages.push_back(std::move(page));
        // Counts pages queued, not pages on the disk; write waits while the queue is full, so the
        // count cannot run far ahead.
        progress.update(pages.size());
        return !writer.failed();
    }

    // The files that could not be written, once every page is.
    std::vector<std::string> finish() { return writer.finish(); }
    std::string faultOf(const std::string& path) const { return writer.faultOf(path); }

    uint64_t novelPages = 0;
    std::vector<StoryboardPage> pages;

private:
    // Each writer has one file under way, and a second signal must find every one to remove it;
    // half the files it can find leaves room for the run's other output.
    static unsigned writerThreads() {
        // hardware_concurrency returns 0 where the number is not known; the lower bound turns that
        // into the one worker PageWriter needs at least.
        return std::clamp(std::thread::hardware_concurrency(), 1u, most_unfinished_files / 2);
    }

    const std::filesystem::path folder;
    const PageRange range;
    ProgressReport& progress;
    PageWriter writer;
};

class Storyboard {
public:
    Storyboard(const StoryboardRequest& request, const StoryboardStreams& streams)
        : request(request), streams(streams), outFolder(request.outFolder) {}

    // True only for a whole storyboard: a run stopped by a signal returns false even when its
    // pictures and web pages were written.
    bool make() {
        if (!checkFolders()) {
            return false;
        }
        const NovelReport check = checkedNovel();
        ProgressReport progress(streams.errors, streams.errorsOnTerminal, "storyboard", "pages");
        StoryboardPages pages(outFolder, request.pages, progress);
        {
            const KitServices play(request.handheld ? handheld_kit_settings() : kit_settings());
            StoryboardPlay(request.novelFolder, request.pages, pages).play();
        }
        // Blocks until the queue is empty: a page in pages.pages has only been queued, and its
        // file is known to be written once this list comes back empty. progress.finish follows
        // before any message, so that the message does not land on the bar's line.
        const std::vector<std::string> unwritten = pages.finish();
        progress.finish();
        if (!unwritten.empty()) {
            return fail(
                "cannot write " + unwritten.front() + " (" + pages.faultOf(unwritten.front()) + ")" +
                (unwritten.size() > 1 ? " and " + std::to_string(unwritten.size() - 1) + " more pages" : ""));
        }
        // A signal ends the play as HOME ends a reader's: the pages drawn by then are kept, and
        // shown, and the contact sheet waits for a whole storyboard.
        const bool interrupted = exit_signal() != 0;
        // A signal that comes before the first page ends the run without a message. Otherwise the
        // message names the range, as in --pages 40- for a novel of 30 pages.
        if (pages.pages.empty()) {
            return interrupted ? false
                               : fail("the novel has " + std::to_string(pages.novelPages) +
                                      " pages, so --pages " + rangeText() + " shows none of them");
        }
        if (!writePages(pages, check)) {
            return false;
        }
        if (interrupted) {
            return fail("stopped by a signal after page " + std::to_string(pages.pages.back().number) + ": " +
                        (outFolder / htmlFileName(0)).string() + " shows the pages drawn until then");
        }
        return writeContactSheetFile(pages.pages) && report(pages);
    }

private:
    // Finds out before the check and the play whether the results can be written. The output
    // folder is made here, parents included, but the contact sheet's folder must exist already; it
    // is tested second, so a sheet inside a new output folder passes.
    bool checkFolders() {
        std::error_code fault;
        if (!std::filesystem::is_directory(request.novelFolder, fault)) {
            return fail("no novel folder " + request.novelFolder);
        }
        if (std::filesystem::exists(outFolder, fault) && !std::filesystem::is_directory(outFolder, fault)) {
            return fail(request.outFolder + " is a file, not a folder");
        }
        std::filesystem::create_directories(outFolder, fault);
        if (fault) {
            return fail("cannot make the folder " + request.outFolder + ": " + fault.message());
        }
        // create_directories reports no fault for a folder that is already there, even a read-only
        // one, so this tests it. Making a file in a folder needs both write and search permission.
        if (access(outFolder.c_str(), W_OK | X_OK) != 0) {
            return fail("cannot write into the folder " + request.outFolder + " (" + std::strerror(errno) +
                        ")");
        }
        if (request.contactSheet) {
            std::filesystem::path sheetFolder = std::filesystem::path(*request.contactSheet).parent_path();
            // A bare name such as sheet.png has no parent path and belongs in the current folder.
            if (sheetFolder.empty()) {
                sheetFolder = ".";
            }
            std::string reason;
            if (!std::filesystem::is_directory(sheetFolder, fault)) {
                // is_directory is false for several reasons: a file in the way gives ENOTDIR,
                // nothing there gives ENOENT, and a path that cannot be looked up keeps its own
                // fault.
                const bool exists = std::filesystem::exists(sheetFolder, fault);
                reason = fault ? fault.message() : std::strerror(exists ? ENOTDIR : ENOENT);
            } else if (access(sheetFolder.c_str(), W_OK | X_OK) != 0) {
                reason = std::strerror(errno);
            }
            if (!reason.empty()) {
                return fail("cannot write the contact sheet " + *request.contactSheet + ": its folder " +
                            sheetFolder.string() + " cannot be written (" + reason + ")");
            }
        }
        return true;
    }

    NovelReport checkedNovel() const {
        // The checker reads the script as the player does, whose log lines say nothing here.
        const MutedLog muted;
        const CheckSetup setup(request.handheld);
        return checkNovel(request.novelFolder, setup.settings());
    }

    // Gathers what the web pages tell about the novel, then writes them all. The contact sheets'
    // names are worked out before the sheets are made, from the same page count as in
    // writeContactSheetFile, so that both arrive at the same number of sheets.
    bool writePages(const StoryboardPages& pages, const NovelReport& check) {
        Novel novel(request.novelFolder);
        StoryboardNovel about;
        about.folder = request.novelFolder;
        about.title = novel.info.count("title") ? novel.info.at("title") : "";
        about.pagesInNovel = pages.novelPages;
        about.scriptName = script_file;
        about.scriptPath = novel.filePath("script", script_file);
        about.scriptBytes = read_file(cardPath(about.scriptPath), FileKind::script, novel.folder).bytes;
        about.thumbnail = copyThumbnail(novel);
        about.check = check;
        about.handheld = request.handheld;
        if (request.contactSheet) {
            const std::filesystem::path sheet =
                std::filesystem::absolute(*request.contactSheet).lexically_normal();
            // With the output folder board, board/sheet.png becomes sheet.png, a path the web
            // pages can link to; a sheet.png next to board becomes ../sheet.png and is shown as
            // plain text. The paths are compared as text only, so symbolic links are not followed.
            // beside is empty when no relative path exists, and its first part must not be read
            // then.
            const std::filesystem::path beside =
                sheet.lexically_relative(std::filesystem::absolute(outFolder).lexically_normal());
            about.contactSheetsBeside = !beside.empty() && *beside.begin() != "..";
            for (const std::string& name :
                 contactSheetNames(about.contactSheetsBeside ? beside.string() : *request.contactSheet,
                                   pages.pages.size())) {
                about.contactSheets.push_back(name);
            }
        }
        errorPages = pagesWithErrors(about, pages.pages);
        const std::vector<std::string> files = storyboardHtml(about, pages.pages);
        for (std::size_t part = 0; part < files.size(); ++part) {
            if (!writeFile(outFolder / htmlFileName(part), files[part])) {
                return false;
            }
        }
        htmlFiles = files.size();
        return true;
    }

    // The novel's thumbnail beside the pages, when the selection screen can show it.
    std::optional<StoryboardPicture> copyThumbnail(Novel& novel) {
        const std::string path = cardPath(novel.folder + "/" + thumbnail_file);
        const Image* shown = nullptr;
        {
            // Why a thumbnail cannot be shown is for the checker to say, not for this log.
            const MutedLog muted;
            shown = novel.getThumbnail();
        }
        int width = 0;
        int height = 0;
        // The picture's own size comes from its file and the shown size from the loaded image. The
        // web page needs both, one for the image and one for the box that crops it. Without a
        // result the summary has no picture.
        if (shown == nullptr || !read_image_size(path, &width, &height, novel.folder)) {
            return std::nullopt;
        }
        const FileContents file = read_file(path, FileKind::picture, novel.folder);
        if (!file.read() || !writeFile(outFolder / thumbnail_file, file.bytes)) {
            return std::nullopt;
        }
        return StoryboardPicture{thumbnail_file, width, height, shown->width, shown->height};
    }

    bool writeContactSheetFile(const std::vector<StoryboardPage>& pages) {
        if (!request.contactSheet) {
            return true;
        }
        std::vector<uint64_t> numbers;
        for (const StoryboardPage& page : pages) {
            numbers.push_back(page.number);
        }
        const std::vector<std::string> names = contactSheetNames(*request.contactSheet, numbers.size());
        const std::size_t capacity = contactSheetCapacity();
        for (std::size_t sheet = 0; sheet < names.size(); ++sheet) {
            // Were the capacity 40, 100 pages would be split at 0, 40, 80 and 100: min keeps the
            // last sheet's end inside numbers.
            const auto first =
                numbers.begin() + static_cast<std::ptrdiff_t>(std::min(numbers.size(), sheet * capacity));
            const auto end = numbers.begin() +
                             static_cast<std::ptrdiff_t>(std::min(numbers.size(), (sheet + 1) * capacity));
            std::string fault;
            if (!writeContactSheet(names[sheet], outFolder.string(), std::vector<uint64_t>(first, end),
                                   errorPages, fault)) {
                return fail("cannot write the contact sheet " + names[sheet] + " (" + fault + ")");
            }
        }
        return true;
    }

    bool report(const StoryboardPages& pages) {
        streams.out << "Wrote " << pages.pages.size() << (pages.pages.size() == 1 ? " page" : " pages")
                    << " of " << request.novelFolder << " to " << (outFolder / htmlFileName(0)).string();
        if (htmlFiles > 1) {
            streams.out << " and " << htmlFiles - 1 << " more web pages";
        }
        streams.out << std::endl;
        // The last line on standard error, after any progress, says what the run left behind.
        streams.errors << "hanashi: storyboard: wrote " << pages.pages.size()
                       << (pages.pages.size() == 1 ? " page" : " pages") << ", " << htmlFiles
                       << (htmlFiles == 1 ? " web page" : " web pages") << " into " << request.outFolder;
        if (request.contactSheet) {
            const std::vector<std::string> sheets =
                contactSheetNames(*request.contactSheet, pages.pages.size());
            streams.errors << (sheets.size() == 1
                                   ? " and the contact sheet " + sheets.front()
                                   : " and " + std::to_string(sheets.size()) + " contact sheets, " +
                                         sheets.front() + " to " + sheets.back());
        }
        streams.errors << std::endl;
        return true;
    }

    // Written under a temporary name and put in the file's place once whole, as every output is.
    bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
        ReplacingFile output(path.string());
        OutputFileBuffer buffer;
        if (!output.ready() || !buffer.open(output.path())) {
            return fail("cannot write " + path.string() + " (" +
                        (output.ready() ? buffer.fault() : output.fault()) + ")");
        }
        std::ostream(&buffer) << bytes;
        // close must come first, since a full disk may show only when the last bytes are flushed;
        // if it fails, replaceTarget is skipped. The message takes the buffer's fault if there is
        // one and otherwise that of the replacement.
        if (!buffer.close() || !output.replaceTarget()) {
            return fail("cannot write " + path.string() + " (" +
                        (buffer.fault().empty() ? output.fault() : buffer.fault()) + ")");
        }
        return true;
    }

    // Gives 5-10 for a closed range and 12- for one that runs to the novel's end.
    std::string rangeText() const {
        return std::to_string(request.pages.first) + "-" +
               (request.pages.last ? std::to_string(*request.pages.last) : "");
    }

    bool fail(const std::string& message) {
        streams.errors << "hanashi: storyboard: " << message << std::endl;
        return false;
    }

    const StoryboardRequest& request;
    const StoryboardStreams& streams;
    const std::filesystem::path outFolder;
    std::size_t htmlFiles = 0;
    std::set<uint64_t> errorPages;  // framed on the contact sheets
};

}  // namespace

bool makeStoryboard(const StoryboardRequest& request, const StoryboardStreams& streams) {
    return Storyboard(request, streams).make();
}
