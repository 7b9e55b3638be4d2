#pragma once
// hanashi publish: a folder that any static web host serves, holding the web player, the fonts
// its novels' text needs and the novels' own files, which the page fetches as files.json lists
// them.

#include <cstdint>
#include <string>
#include <vector>

struct PublishedSite {
    std::vector<std::string> novels;  // the novels' folders in the site, "novels/NAME"
    int files = 0;                    // the novels' files written
    uint64_t bytes = 0;               // every file written, the player's included
    std::vector<std::string> fonts;   // the font files the page carries, the substitute's first
    // What was left out, one line each, as "PATH (why)".
    std::vector<std::string> leftOut;
};

// Writes the site for the novel folders into out, from the web player in playerFolder (its
// index.html, hanashi.js and hanashi.wasm). Answers why it could not, or empty.
std::string publishNovels(const std::vector<std::string>& novelFolders, const std::string& playerFolder,
                          const std::string& out, PublishedSite& site);

// The web player's files, as publishNovels copies them.
extern const std::vector<std::string> web_player_files;
