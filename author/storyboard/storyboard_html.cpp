/*
 * Turns the drawn pages and the checker's report into the storyboard's web pages, returned as one
 * text for each file. HtmlWriter first sorts the findings and builds indexes from script lines to
 * findings and from page numbers to files; files then makes the texts one after another in the
 * shared member html, to which the private methods append. Commands count from 0 and a page ends
 * before endCommand, while findings and the shown text count lines from 1, so a page covers lines
 * firstCommand + 1 to endCommand. The lookups need the pages in the order of the script. Titles,
 * script lines and picture names go through htmlText before they enter the markup.
 */
#include "author/storyboard/storyboard_html.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "author/check/check_output.h"
#include "author/findings_html.h"
#include "author/html_text.h"
#include "platform/font/utf8_reader.h"
#include "platform/memory_text.h"
#include "platform/picture_storage.h"
#include "script/script_lines.h"

namespace {

// A line longer than this shows its beginning and its length: a script line of megabytes would
// make a page no browser can show.
constexpr std::size_t shown_line_bytes = 1000;

// file() adds findings_style after these rules, so it wins where both set the same property with
// equal weight. pixelated keeps the edges of the doubled pictures sharp.
constexpr const char* style_sheet = R"(
body { margin: 0; padding: 16px 24px; background: #1b1d21; color: #e6e6e6;
       font: 15px/1.45 "DejaVu Sans", sans-serif; }
a { color: #8ab4f8; }
img { display: block; image-rendering: pixelated; }
div.thumbnail { flex: none; overflow: hidden; }
header.summary { display: flex; gap: 24px; align-items: flex-start; margin-bottom: 16px; }
header.summary h1 { margin: 0 0 4px; font-size: 26px; }
.folder { color: #a0a0a0; margin: 0 0 8px; font-family: "DejaVu Sans Mono", monospace; }
dl.figures { display: grid; grid-template-columns: max-content auto; gap: 2px 16px; margin: 0; }
dl.figures dt { color: #a0a0a0; }
dl.figures dd { margin: 0; }
nav { margin: 12px 0; }
nav a, nav strong { margin-right: 12px; }
section.page { display: flex; flex-wrap: wrap; gap: 16px; margin: 0 0 32px; }
.notes { flex: 1 1 360px; min-width: 0; }
.notes h2 { margin: 0 0 6px; font-size: 18px; }
.notes h2 .lines { margin-left: 8px; color: #a0a0a0; font: 14px "DejaVu Sans Mono", monospace; }
table.script { border-collapse: collapse; font: 13px/1.4 "DejaVu Sans Mono", monospace; }
table.script th { padding: 0 10px 0 0; color: #808080; font-weight: normal; text-align: right;
                  vertical-align: top; }
table.script td { padding: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.cut { color: #a0a0a0; }
.pictures, .memory { color: #c8c8c8; margin: 6px 0 0; }
section.novel-findings { margin: 0 0 24px; }
section.novel-findings h2 { font-size: 18px; margin: 0 0 6px; }
p.differs-on-handheld { margin: 6px 0 0; color: #8ab4f8; font-weight: bold; }
section.page.differs-on-handheld img.screen { outline: 4px solid #8ab4f8; }
)";

// The rules of what the handheld shows unlike the desktop: pictures its memory refuses and
// characters its fonts lack.
bool differsOnHandheld(const Finding& finding) {
    // Matched by exact text: a rule renamed in the checker would no longer be picked out here.
    return finding.rule == "video-memory" || finding.rule == "main-memory" || finding.rule == "latin";
}

std::string number(uint64_t value) {
    return std::to_string(value);
}

// The first characters of a line, whole, up to shown_line_bytes bytes.
std::string_view shownPart(std::string_view line) {
    std::size_t position = 0;
    while (position < line.size()) {
        std::size_t next = position;
        read_character(line, next);
        // The test comes after a character is read and before it is accepted, so none is cut in
        // two: of three-byte characters 333 fit in 999 bytes, and the next, ending at 1002, is
        // left out.
        if (next > shown_line_bytes) {
            break;
        }
        position = next;
    }
    return line.substr(0, position);
}

// "main.scr:12–17", "main.scr:12", or a page that ran no command.
std::string lineRange(const std::string& scriptName, const StoryboardPage& page) {
    if (page.endCommand == page.firstCommand) {
        return "no script line";
    }
    std::string range = htmlText(scriptName) + ":" + number(page.firstCommand + 1);
    if (page.endCommand > page.firstCommand + 1) {
        range += "&#x2013;" + number(page.endCommand);
    }
    return range;
}

// Each picture once, in the order first loaded, with how many times the page loaded it:
// "background/room.png, foreground/girl.png &#xD7; 14".
std::string picturesText(const std::vector<std::string>& pictures) {
    // A list searched from the front rather than a map, so that the order of first loading is
    // kept. The views point into pictures, which outlives them.
    std::vector<std::pair<std::string_view, uint64_t>> counted;
    for (const std::string& picture : pictures) {
        const auto found = std::find_if(counted.begin(), counted.end(),
                                        [&](const auto& entry) { return entry.first == picture; });
        if (found == counted.end()) {
            counted.emplace_back(picture, 1);
        } else {
            ++found->second;
        }
    }
    std::string text;
    for (const auto& [picture, count] : counted) {
        text +=
            (text.empty() ? "" : ", ") + htmlText(picture) + (count > 1 ? " &#xD7; " + number(count) : "");
    }
    return text;
}

class HtmlWriter {
public:
    HtmlWriter(const StoryboardNovel& novel, const std::vector<StoryboardPage>& pages)
        : novel(novel), pages(pages), lines(scriptLines(novel.scriptBytes)), findings(novel.check.findings) {
        // Sorting must come before the loop: lineFindings and novelFindings keep pointers into
        // findings, and a later sort would put other findings under them. findings is a copy
        // because the report itself is const.
        sortFindings(findings);
        for (const Finding& finding : findings) {
            if (finding.file == novel.scriptPath && finding.line > 0) {
                lineFindings.emplace(finding.line, &finding);
            } else {
                novelFindings.push_back(&finding);
            }
        }
        for (const PageFigures& figures : novel.check.pages) {
            pageFigures.emplace(figures.number, &figures);
        }
        for (std::size_t index = 0; index < pages.size(); ++index) {
            // Goes by position among the drawn pages, not by page number: when drawing starts at
            // page 5, that page has index 0 and goes into index.html.
            partOfPage.emplace(pages[index].number, index / pages_per_html_file);
        }
        errorPages = pagesWithErrors(novel, pages);
    }

    // The address of a page's section from any of the files; empty for a page not drawn.
    std::string pageHref(uint64_t page) const {
        const auto part = partOfPage.find(page);
        return part == partOfPage.end() ? std::string()
                                        : htmlFileName(part->second) + "#page-" + number(page);
    }

    // The drawn page that ran the script's line, if any.
    const StoryboardPage* pageOfLine(int line) const {
        const auto after = std::upper_bound(
            pages.begin(), pages.end(), static_cast<std::size_t>(line - 1),
            [](std::size_t index, const StoryboardPage& page) { return index < page.firstCommand; });
        if (after == pages.begin()) {
            return nullptr;
        }
        const StoryboardPage& page = *(after - 1);
        return static_cast<std::size_t>(line) <= page.endCommand ? &page : nullptr;
    }

    // text as a link to the page, or as it stands for a page not drawn.
    std::string pageLink(uint64_t page, const std::string& text) const {
        const std::string href = pageHref(page);
        return href.empty() ? htmlText(text) : "<a href=\"" + href + "\">" + htmlText(text) + "</a>";
    }

    // "main memory at most 9.4 MiB of 24.0 MiB (page 3, line 12), ...", each page a link.
    std::string peaksHtml() const {
        // Needs at least one entry in check.pages, which summary tests, because both pointers are
        // followed without a test. The page with the peak may be one that was not drawn; pageLink
        // then gives plain text.
        const NovelReport& check = novel.check;
        const PageFigures* main = pageOfHighestMain(check);
        const PageFigures* video = pageOfHighestVideo(check);
        const auto peak = [&](const char* name, const PageFigures& page, uint64_t bytes, uint64_t total,
                              int line) {
            return std::string(name) + " at most " + mebibytes(bytes, Rounding::nearest) + " of " +
                   mebibytes(total, Rounding::nearest) + " (" +
                   pageLink(static_cast<uint64_t>(page.number),
                            "page " + number(static_cast<uint64_t>(page.number)) + ", line " +
                                number(static_cast<uint64_t>(line))) +
                   ")";
        };
        return peak("main memory", *main, main->peak.main, handheld_main_memory, main->mainPeakLine) + ", " +
               peak("video memory", *video, video->peak.video, handheld_video_memory, video->videoPeakLine);
    }

    // ", the first error on page 3, the first warning on page 5": where each severity's count begins.
    std::string firstPages() const {
        std::string text;
        for (const Severity severity : {Severity::error, Severity::warning, Severity::note}) {
            // lineFindings runs in line order, so the first match is the earliest. Findings at
            // lines of no drawn page are passed over, and a severity with none left adds no text.
            for (const auto& [line, finding] : lineFindings) {
                const StoryboardPage* page = finding->severity == severity ? pageOfLine(line) : nullptr;
                if (page != nullptr) {
                    text += std::string(", the first ") + std::string(severityName(severity)) + " on " +
                            pageLink(page->number, "page " + number(page->number));
                    break;
                }
            }
        }
        return text;
    }

    std::vector<std::string> files() {
        std::vector<std::string> texts;
        // Rounds up, so a part-filled last file counts: with 50 pages to a file, 101 pages would
        // need 3. max gives one file even without pages, so there is an index.html in any case.
        const std::size_t parts =
            std::max<std::size_t>(1, (pages.size() + pages_per_html_file - 1) / pages_per_html_file);
        for (std::size_t part = 0; part < parts; ++part) {
            texts.push_back(file(part, parts));
        }
        return texts;
    }

private:
    // Builds one file from scratch in html and returns a copy, so the next call can start by
    // clearing it. title is escaped once here, and summary must take it as markup.
    std::string file(std::size_t part, std::size_t parts) {
        html.clear();
        const std::string title = htmlText(novel.title.empty() ? novel.folder : novel.title);
        html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
        html += "<title>" + title + " &#x2013; storyboard</title>\n<style>" + std::string(style_sheet) +
                findings_style + "</style>\n</head>\n<body>\n";
        if (part == 0) {
            summary(title);
        } else {
            html += "<header><h1>" + title + "</h1></header>\n";
        }
        navigation(part, parts);
        html += "<main>\n";
        const std::size_t begin = part * pages_per_html_file;
        const std::size_t end = std::min(pages.size(), begin + pages_per_html_file);
        for (std::size_t index = begin; index < end; ++index) {
            page(pages[index]);
        }
        html += "</main>\n";
        navigation(part, parts);
        html += "</body>\n</html>\n";
        return html;
    }

    void summary(const std::string& title) {
        html += "<header class=\"summary\">\n";
        if (const std::optional<StoryboardPicture>& thumbnail = novel.thumbnail) {
            // Both sizes are doubled, as the screens are. The box has the shown size and the image
            // its own, and the style sheet hides what sticks out: a 200 x 100 picture shown as 100
            // x 100 gets a 200 x 200 box around a 400 x 200 image, whose right half is cut off.
            html += "<div class=\"thumbnail\" style=\"width: " + number(thumbnail->shownWidth * 2) +
                    "px; height: " + number(thumbnail->shownHeight * 2) + "px\"><img src=\"" +
                    thumbnail->fileName + "\" width=\"" + number(thumbnail->width * 2) + "\" height=\"" +
                    number(thumbnail->height * 2) + "\" alt=\"Thumbnail\"></div>\n";
        }
        html += "<div>\n<h1>" + title + "</h1>\n<p class=\"folder\">" + htmlText(novel.folder) + "</p>\n";
        html += "<dl class=\"figures\">\n<dt>Pages</dt><dd>" + pagesShown() + "</dd>\n";
        const NovelReport& check = novel.check;
        html += "<dt>Words</dt><dd>" + number(static_cast<uint64_t>(check.words)) + ", " +
                readingTime(check.words) + "</dd>\n";
        if (!novel.contactSheets.empty()) {
            html += "<dt>Contact sheets</dt><dd>";
            for (const std::string& sheet : novel.contactSheets) {
                // The address tells the first sheet from the rest, which works only because the
                // loop takes the names by reference.
                html += (&sheet == &novel.contactSheets.front() ? "" : ", ") +
                        (novel.contactSheetsBeside
                             ? "<a href=\"" + htmlText(sheet) + "\">" + htmlText(sheet) + "</a>"
                             : htmlText(sheet));
            }
            html += "</dd>\n";
        }
        html += "<dt>Findings</dt><dd>" + severityCounts(check.findings) + firstPages() + "</dd>\n";
        if (!check.pages.empty()) {
            html += "<dt>On the handheld</dt><dd>" + peaksHtml() + "</dd>\n";
        }
        html += "</dl>\n</div>\n</header>\n";
        if (!novelFindings.empty()) {
            html += "<section class=\"novel-findings\">\n<h2>About the novel</h2>\n<ul class=\"findings\">\n";
            for (const Finding* finding : novelFindings) {
                html += findingItem(*finding, finding->line > 0 ? finding->file + ":" + number(finding->line)
                                                                : finding->file);
            }
            html += "</ul>\n</section>\n";
        }
        pageFindings();
    }

    // Every finding at a drawn page's line, each linking to its page in whichever file holds it.
    void pageFindings() {
        std::string items;
        for (const auto& [line, finding] : lineFindings) {
            if (const StoryboardPage* page = pageOfLine(line)) {
                items += findingItem(
                    *finding,
                    "page " + number(page->number) + ", line " + number(static_cast<uint64_t>(line)),
                    pageHref(page->number));
            }
        }
        if (!items.empty()) {
            html += "<section class=\"novel-findings\">\n<h2>On the pages</h2>\n<ul class=\"findings\">\n" +
                    items + "</ul>\n</section>\n";
        }
    }

    // "30", or "5&#x2013;10 of 30" for a part of the novel.
    std::string pagesShown() const {
        if (pages.empty()) {
            return "none of " + number(novel.pagesInNovel);
        }
        if (pages.size() == novel.pagesInNovel) {
            return number(novel.pagesInNovel);
        }
        // front and back exist, since the empty case has returned above. A play stopped after page
        // 12 of 30 shows here as pages 1 to 12 of 30.
        return number(pages.front().number) + "&#x2013;" + number(pages.back().number) + " of " +
               number(novel.pagesInNovel);
    }

    void navigation(std::size_t part, std::size_t parts) {
        // Besides dropping a bar with a single entry, this guards the lookups below: with two or
        // more parts each one starts inside pages, while no pages at all give one part and leave
        // here.
        if (parts < 2) {
            return;
        }
        html += "<nav>Pages:";
        for (std::size_t other = 0; other < parts; ++other) {
            const std::size_t first = other * pages_per_html_file;
            const std::size_t last = std::min(pages.size(), first + pages_per_html_file) - 1;
            const std::string label = number(pages[first].number) + "&#x2013;" + number(pages[last].number);
            if (other == part) {
                html += " <strong>" + label + "</strong>";
            } else {
                html += " <a href=\"" + htmlFileName(other) + "\">" + label + "</a>";
            }
        }
        html += "</nav>\n";
    }

    void page(const StoryboardPage& page) {
        const std::string id = number(page.number);
        const auto first = lineFindings.lower_bound(static_cast<int>(page.firstCommand) + 1);
        const auto end = lineFindings.upper_bound(static_cast<int>(page.endCommand));
        const bool hasError = errorPages.contains(page.number);
        std::vector<const Finding*> differences;
        // Testing handheld in the condition leaves differences empty for a desktop storyboard. The
        // findings picked out here appear again in the full list at the end of the section.
        for (auto entry = first; entry != end && novel.handheld; ++entry) {
            if (differsOnHandheld(*entry->second)) {
                differences.push_back(entry->second);
            }
        }
        html += "<section class=\"page" + std::string(hasError ? " has-error" : "") +
                (differences.empty() ? "" : " differs-on-handheld") + "\" id=\"page-" + id + "\">\n";
        // The address has no folder, so the web page must lie beside the pictures, which
        // StoryboardPages named with the same pageFileName. 960 x 544 is the 480 x 272 frame
        // doubled.
        html += "<img class=\"screen\" src=\"" + pageFileName(page.number) +
                "\" width=\"960\" height=\"544\" alt=\"Page " + id + "\">\n";
        html += "<div class=\"notes\">\n<h2>Page " + id + "<span class=\"lines\">" +
                lineRange(novel.scriptName, page) + "</span></h2>\n";
        if (!differences.empty()) {
            html +=
                "<p class=\"differs-on-handheld\">On the handheld, unlike the desktop:</p>\n<ul "
                "class=\"findings\">\n";
            for (const Finding* finding : differences) {
                html += findingItem(*finding, "line " + number(static_cast<uint64_t>(finding->line)));
            }
            html += "</ul>\n";
        }
        lineTable(page);
        if (!page.pictures.empty()) {
            html += "<p class=\"pictures\">Pictures: " + picturesText(page.pictures) + "</p>\n";
        }
        if (const auto figures = pageFigures.find(static_cast<int>(page.number));
            figures != pageFigures.end()) {
            const MemoryFigures& peak = figures->second->peak;
            html += "<p class=\"memory\">On the handheld: main memory " +
                    mebibytes(peak.main, Rounding::nearest) + ", video memory " +
                    mebibytes(peak.video, Rounding::nearest) + " at most</p>\n";
        }
        if (first != end) {
            html += "<ul class=\"findings\">\n";
            for (auto entry = first; entry != end; ++entry) {
                html += findingItem(*entry->second, "line " + number(static_cast<uint64_t>(entry->first)));
            }
            html += "</ul>\n";
        }
        html += "</div>\n</section>\n";
    }

    void lineTable(const StoryboardPage& page) {
        if (page.endCommand == page.firstCommand) {
            return;
        }
        html += "<table class=\"script\">\n";
        // The script's text was read from its file apart from the play and may hold fewer lines
        // than the play ran; the second test keeps the loop inside lines.
        for (std::size_t index = page.firstCommand; index < page.endCommand && index < lines.size();
             ++index) {
            const std::string_view line = lines[index];
            const std::string_view shown = shownPart(line);
            html += "<tr><th>" + number(index + 1) + "</th><td>" + htmlText(shown);
            if (shown.size() < line.size()) {
                html += "<span class=\"cut\"> &#x2026; (" + number(line.size()) + " bytes in all)</span>";
            }
            html += "</td></tr>\n";
        }
        html += "</table>\n";
    }

    // novel and pages are references and lines holds views into novel.scriptBytes, so the caller
    // must keep both alive as long as the writer.
    const StoryboardNovel& novel;
    const std::vector<StoryboardPage>& pages;
    std::vector<std::string_view> lines;
    std::vector<Finding> findings;
    // The findings at the script's lines, by line in the checker's order, and all the others.
    std::multimap<int, const Finding*> lineFindings;
    std::vector<const Finding*> novelFindings;
    std::map<int, const PageFigures*> pageFigures;
    std::map<uint64_t, std::size_t> partOfPage;  // the file (from 0) that holds each drawn page
    std::set<uint64_t> errorPages;
    std::string html;
};

}  // namespace

// The first file is index.html and the next index-2.html, so the number in a name is part + 1. The
// files are both written and linked under this name, which keeps the links right.
std::string htmlFileName(std::size_t part) {
    return part == 0 ? "index.html" : "index-" + number(part + 1) + ".html";
}

// Only an error at a line of the script itself can mark a page. The web pages and the contact
// sheets both take their marks from here, so they agree.
std::set<uint64_t> pagesWithErrors(const StoryboardNovel& novel, const std::vector<StoryboardPage>& pages) {
    std::set<int> errorLines;
    for (const Finding& finding : novel.check.findings) {
        if (finding.file == novel.scriptPath && finding.line > 0 && finding.severity == Severity::error) {
            errorLines.insert(finding.line);
        }
    }
    std::set<uint64_t> marked;
    for (const StoryboardPage& page : pages) {
        const auto error = errorLines.lower_bound(static_cast<int>(page.firstCommand) + 1);
        if (error != errorLines.end() && static_cast<std::size_t>(*error) <= page.endCommand) {
            marked.insert(page.number);
        }
    }
    return marked;
}

std::vector<std::string> storyboardHtml(const StoryboardNovel& novel,
                                        const std::vector<StoryboardPage>& pages) {
    return HtmlWriter(novel, pages).files();
}
