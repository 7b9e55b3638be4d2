#pragma once
// hanashi storyboard: plays a novel headless from its first page to its end and writes every
// page as the screen shows it (page-0001.png, ...), the web pages that show them beside the
// script lines that built them (index.html), and on request a contact sheet of them all.

#include <optional>
#include <ostream>
#include <string>

#include "author/storyboard/storyboard_pages.h"

struct StoryboardRequest {
    std::string novelFolder;  // as the paths of its files begin, without a closing '/'
    std::string outFolder;
    PageRange pages;
    std::optional<std::string> contactSheet;  // the contact sheet's PNG file, when asked for
    // The pages as the handheld shows them, held to its memory and its fonts as --handheld holds
    // a run, and marked where they differ from the desktop's.
    bool handheld = false;
};

// Where the storyboard reports: what it wrote on out, progress and faults on errors.
struct StoryboardStreams {
    std::ostream& out;
    std::ostream& errors;
    bool errorsOnTerminal = false;
};

// Makes the storyboard. An existing output folder is reused, and only the storyboard's own
// files in it are overwritten. False, after saying why on errors, when the novel's folder is
// missing, a file cannot be written or the pages asked for are not in the novel.
bool makeStoryboard(const StoryboardRequest& request, const StoryboardStreams& streams);
