#pragma once
// The storyboard's web pages: every page's picture at twice its size with the script lines that
// built it and the checker's findings at those lines, in files of at most 500 pages linked to
// each other, the first (index.html) opening with a summary of the novel. Each file is self-contained: one
// style sheet inside it, no script, and links only to the pictures beside it.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "author/novel_report.h"
#include "author/storyboard/storyboard_pages.h"

// A picture of the novel copied beside the pages: its size in pixels, and the part of it at its
// top left that the screen can show.
struct StoryboardPicture {
    std::string fileName;
    int width = 0;
    int height = 0;
    int shownWidth = 0;
    int shownHeight = 0;
};

// What the summary says of the novel, and the script that the pages' lines come from.
struct StoryboardNovel {
    std::string folder;  // as the command line named it
    std::string title;   // the title of info.txt, bytes as they stand
    std::optional<StoryboardPicture> thumbnail;
    uint64_t pagesInNovel = 0;
    std::string scriptName;   // "main.scr"
    std::string scriptBytes;  // the whole script file
    // What hanashi check found and its figures of each page; the findings at lines of the
    // script name it as scriptPath.
    NovelReport check;
    std::string scriptPath;
    // Whether the pages are drawn as the handheld shows them.
    bool handheld = false;
    // The contact sheets, as the summary links to them (beside the pages) or names them.
    std::vector<std::string> contactSheets;
    bool contactSheetsBeside = false;
};

inline constexpr std::size_t pages_per_html_file = 500;

// The name of the web page that holds part `part` (from 0): index.html, index-2.html, ...
std::string htmlFileName(std::size_t part);

// The pages given whose script lines have an error finding.
std::set<uint64_t> pagesWithErrors(const StoryboardNovel& novel, const std::vector<StoryboardPage>& pages);

// The text of each web page, in order, for the pages given (in the order played).
std::vector<std::string> storyboardHtml(const StoryboardNovel& novel,
                                        const std::vector<StoryboardPage>& pages);
