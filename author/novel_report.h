#pragma once
// What checking one novel gives: its findings, and the figures of each page as the handheld
// would play it.

#include <cstdint>
#include <string>
#include <vector>

#include "author/check/program_share.h"
#include "author/finding.h"
#include "platform/handheld_clock.h"
#include "platform/handheld_model.h"
#include "platform/kit.h"

// One page: the commands one press of Cross runs, up to the text it waits at.
struct PageFigures {
    int number = 0;     // from 1
    int firstLine = 0;  // the page's first command
    int lastLine = 0;   // the text it waits at, or the script's last line
    // The most the handheld holds or asks for during the page, pictures loading included, and
    // the lines of the commands that ask for it.
    MemoryFigures peak;
    int mainPeakLine = 0;
    int videoPeakLine = 0;
    // The work of its commands on the handheld and its seconds back to back; the seconds left
    // at its turn once the look-ahead had the page before's reading time for its pictures.
    HandheldWork work{};
    double handheldSeconds = 0;
    double secondsAtTurn = 0;
};

struct NovelReport {
    std::string folder;
    bool isNovel = false;  // false: the folder is no novel, and only its findings are given
    std::string title;
    std::vector<Finding> findings;
    int suppressed = 0;  // findings left out by the script's check comments
    std::vector<PageFigures> pages;
    int words = 0;
    int characters = 0;
    int backgrounds = 0;  // distinct pictures named by bgload and setimg
    int foregrounds = 0;
    // The parts of main memory that every page holds.
    uint64_t programBytes = 0;
    uint64_t thumbnailBytes = 0;
    uint64_t scriptBytes = 0;
    std::string programSource;  // where programBytes comes from
};

struct CheckSettings {
    // Predict a run with --handheld, which shows no picture that does not fit the handheld's
    // memory: such a picture is an error instead of a warning.
    bool handheld = false;
    ProgramShare program;
    // The fonts the play screen measures its text in and the selection screen its titles in.
    Font* textFont = nullptr;
    Font* titleFont = nullptr;
};

// The page whose main (or video) memory peaks highest; null for a report without pages.
const PageFigures* pageOfHighestMain(const NovelReport& report);
const PageFigures* pageOfHighestVideo(const NovelReport& report);
