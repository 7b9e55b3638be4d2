#pragma once
// The pages of a script as a reader turns them: a page is the commands from one up to the first
// that waits for the reader, or up to the end of the script. The player's look-ahead, the
// storyboard, the checker and the resume of a place in a novel all read pages from here.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "script/picture_name.h"
#include "script/script.h"

class Stage;

struct Page {
    std::size_t firstCommand = 0;  // index of its first command
    std::size_t endCommand = 0;    // one past its last; firstCommand for the page of an ended script
    bool acts = false;             // whether a command of it changes the screen
    bool waits = false;            // whether it ends on a waiting text, rather than the script's end

    // The index of its last command; only for a page that has commands.
    std::size_t lastCommand() const { return endCommand - 1; }
    // Hands visit each picture its commands load, in the order they load them; stops early once
    // visit answers false.
    void forEachPicture(const std::function<bool(const PictureName&)>& visit) const;
    std::vector<PictureName> pictures() const;

    const CommandList* commands = nullptr;
};

// Walks a script's pages front to back, from the page that begins at a given command.
class PageWalk {
public:
    explicit PageWalk(const Script& script, std::size_t firstCommand = 0);

    // The next page, or none once the script has ended.
    std::optional<Page> next();

private:
    const CommandList& commands;
    std::size_t position;
};

// The page that begins at the command at firstCommand, which must begin one (the script's
// next index always does); the empty page at the script's end for an index at or past it.
Page pageFrom(const Script& script, std::size_t firstCommand);
// The page that holds the command at index: the empty page at the script's end for an index at
// or past it.
Page pageHolding(const Script& script, std::size_t index);

// Acts on stage as the commands before index would, without logging: every text line as the
// reader has it on arriving there, but only the pictures still shown then: a background that a
// later one replaces, and a foreground that a later background clears, are not loaded.
void replayBefore(const Script& script, std::size_t index, Stage& stage);
