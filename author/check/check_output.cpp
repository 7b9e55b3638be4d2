/*
 * Turns the reports of checked novels into text: a plain summary for one novel, a JSON document
 * for a whole run, and an aligned table of the check rules. The functions return strings and print
 * nothing, so the caller decides where the text goes. Summary and JSON take their memory peaks
 * from the same two page searches and their minutes from the same rounding, so the two outputs
 * agree on a novel's figures.
 */
#include "author/check/check_output.h"

#include <cstdio>

#include "author/check/check_rules.h"
#include "author/file_names.h"
#include "platform/log_text.h"
#include "platform/memory_text.h"
#include "platform/picture_storage.h"

namespace {

// An adult reads about this many words of a novel a minute.
constexpr int words_a_minute = 200;

// Only a count of exactly 1 takes the singular, so zero reads "0 pages".
std::string counted(int count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// A page has a main and a video peak, each with its own line, so the caller passes the bytes and
// line that belong together; page gives only its number.
std::string peakText(const PageFigures& page, uint64_t bytes, uint64_t total, int line) {
    return mebibytes(bytes, Rounding::nearest) + " of " + mebibytes(total, Rounding::nearest) + " (page " +
           std::to_string(page.number) + ", line " + std::to_string(line) + ")";
}

}  // namespace

// Rounds up: 1 and 200 words both give 1 minute, 201 words give 2, and 0 words give 0.
int readingMinutes(int words) {
    return (words + words_a_minute - 1) / words_a_minute;
}

std::string readingTime(int words) {
    return words == 0 ? "nothing to read"
                      : "about " + counted(readingMinutes(words), "minute", "minutes") + " of reading";
}

// The strict comparison keeps the earliest page on a tie: peaks of 5, 9 and 9 give the second
// page. The pointer leads into report.pages, so it holds only while the report lives and its pages
// are not changed; it is null when there are no pages.
const PageFigures* pageOfHighestMain(const NovelReport& report) {
    const PageFigures* highest = nullptr;
    for (const PageFigures& page : report.pages) {
        if (highest == nullptr || page.peak.main > highest->peak.main) {
            highest = &page;
        }
    }
    return highest;
}

// Searched apart from main memory because the two peaks may fall on different pages. Ties and an
// empty report go as in pageOfHighestMain.
const PageFigures* pageOfHighestVideo(const NovelReport& report) {
    const PageFigures* highest = nullptr;
    for (const PageFigures& page : report.pages) {
        if (highest == nullptr || page.peak.video > highest->peak.video) {
            highest = &page;
        }
    }
    return highest;
}

std::string novelSummary(const NovelReport& report) {
    std::string summary = log_text(report.folder) + ": ";
    // A folder without a novel gets this one line and none of the figures.
    if (!report.isNovel) {
        return summary + "no novel\n";
    }
    summary += counted(static_cast<int>(report.pages.size()), "page", "pages") + ", " +
               counted(report.words, "word", "words") + ", " +
               counted(report.characters, "character", "characters") + ", " + readingTime(report.words) +
               "; " + counted(report.backgrounds, "background", "backgrounds") + " and " +
               counted(report.foregrounds, "foreground", "foregrounds") + " named\n";
    // Without pages handheldPeaks gives an empty string, which would leave a label with nothing
    // after it.
    if (!report.pages.empty()) {
        summary += "  on the handheld: " + handheldPeaks(report) + "\n";
    }
    if (report.suppressed > 0) {
        summary +=
            "  " + counted(report.suppressed, "finding", "findings") + " suppressed by check comments\n";
    }
    summary += "  the program's own share of main memory, " +
               mebibytes(report.programBytes, Rounding::nearest) + ", is " + report.programSource + "\n";
    return summary;
}

std::string handheldPeaks(const NovelReport& report) {
    const PageFigures* main = pageOfHighestMain(report);
    const PageFigures* video = pageOfHighestVideo(report);
    // Both searches walk the same pages, so both are null exactly when the report has none.
    if (main == nullptr || video == nullptr) {
        return "";
    }
    return "main memory at most " +
           peakText(*main, main->peak.main, handheld_main_memory, main->mainPeakLine) +
           ", video memory at most " +
           peakText(*video, video->peak.video, handheld_video_memory, video->videoPeakLine);
}

// The findings are copied, so the reports keep theirs, and sorted once after joining rather than
// novel by novel.
std::vector<Finding> allFindings(const std::vector<NovelReport>& reports) {
    std::vector<Finding> findings;
    for (const NovelReport& report : reports) {
        findings.insert(findings.end(), report.findings.begin(), report.findings.end());
    }
    sortFindings(findings);
    return findings;
}

namespace {

std::string peakJson(const PageFigures* page, uint64_t bytes, uint64_t total, int line) {
    // The key before this value is already written, so a missing peak must still yield a valid
    // JSON value.
    if (page == nullptr) {
        return "null";
    }
    return "{\"bytes\": " + std::to_string(bytes) + ", \"of\": " + std::to_string(total) +
           ", \"page\": " + std::to_string(page->number) + ", \"line\": " + std::to_string(line) + "}";
}

// Each page's work on the handheld's clock and its seconds there.
std::string handheldPagesJson(const NovelReport& report) {
    std::string json = "[";
    for (const PageFigures& page : report.pages) {
        // The fixed text takes 32 characters, which leaves 63 for the two numbers and one for the
        // closing null; snprintf never writes past the end.
        char seconds[96];
        std::snprintf(seconds, sizeof seconds, "\"seconds\": %.6f, \"seconds_at_turn\": %.6f",
                      page.handheldSeconds, page.secondsAtTurn);
        // A json longer than its opening "[" already holds a page, so this one needs a comma
        // first.
        json += (json.size() > 1 ? ", " : "") + std::string("{\"page\": ") + std::to_string(page.number) +
                ", \"line\": " + std::to_string(page.firstLine) +
                ", \"last_line\": " + std::to_string(page.lastLine) + ", " + seconds +
                ", \"work\": " + handheldWorkJson(page.work) + "}";
    }
    return json + "]";
}

std::string novelJson(const NovelReport& report) {
    // Either pointer may be null. Arguments are evaluated before peakJson can test the page, hence
    // the conditionals below; the zeros they pass are then ignored.
    const PageFigures* main = pageOfHighestMain(report);
    const PageFigures* video = pageOfHighestVideo(report);
    return "{\"folder\": " + jsonString(report.folder) +
           ", \"novel\": " + (report.isNovel ? "true" : "false") +
           ", \"title\": " + jsonString(report.title) +
           ", \"pages\": " + std::to_string(report.pages.size()) +
           ", \"words\": " + std::to_string(report.words) +
           ", \"characters\": " + std::to_string(report.characters) +
           ", \"reading_minutes\": " + std::to_string(readingMinutes(report.words)) +
           ", \"suppressed\": " + std::to_string(report.suppressed) + ", \"main_memory_peak\": " +
           peakJson(main, main ? main->peak.main : 0, handheld_main_memory, main ? main->mainPeakLine : 0) +
           ", \"video_memory_peak\": " +
           peakJson(video, video ? video->peak.video : 0, handheld_video_memory,
                    video ? video->videoPeakLine : 0) +
           ", \"handheld_clock\": {\"hz\": " + std::to_string(static_cast<uint64_t>(handheld_clock_hz)) +
           ", \"cycles_per_instruction\": " + std::to_string(handheld_cycles_per_instruction) +
           "}, \"handheld_pages\": " + handheldPagesJson(report) + "}";
}

}  // namespace

// With quiet the "novels" key is left out altogether, while a run without reports still gets an
// empty array. The text has no newline at its end.
std::string checkJson(const std::vector<Finding>& findings, const std::vector<NovelReport>& reports,
                      bool quiet) {
    std::string json = "{\"findings\": " + findingsJson(findings);
    if (!quiet) {
        json += ",\n\"novels\": [";
        for (std::size_t index = 0; index < reports.size(); ++index) {
            json += (index == 0 ? "\n  " : ",\n  ") + novelJson(reports[index]);
        }
        json += reports.empty() ? "]" : "\n]";
    }
    return json + "}";
}

std::string rulesText() {
    // The first pass finds the longest name, so that the second can line up the descriptions two
    // spaces after it: with a longest name of 12, a name of 5 gets 9 spaces. As widest is at least
    // every name's size, the unsigned subtraction cannot wrap.
    std::size_t widest = 0;
    for (const CheckRule& rule : checkRules()) {
        widest = std::max(widest, rule.name.size());
    }
    std::string text;
    for (const CheckRule& rule : checkRules()) {
        text += std::string(rule.name) + std::string(widest + 2 - rule.name.size(), ' ') +
                std::string(rule.finds) + "\n";
    }
    return text;
}
