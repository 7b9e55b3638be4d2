#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/state.h"

class Engine;
class Novel;

// Makes the screen that plays a novel, for the selection screen to push when the reader picks one.
class PlayScreenFactory {
public:
    virtual ~PlayScreenFactory() = default;

    // novel belongs to the selection screen and outlives the play screen's use of it.
    // A novel with a bookmark opens at it.
    virtual std::unique_ptr<State> makePlayScreen(Engine& engine, Novel& novel) = 0;
    // The novel from its beginning, whatever its bookmark.
    virtual std::unique_ptr<State> makePlayScreenFromStart(Engine& engine, Novel& novel) {
        return makePlayScreen(engine, novel);
    }
    // Whether the novel has a bookmark, which the list marks.
    virtual bool hasBookmark(const Novel&) const { return false; }
    // The entry name of a novel the new list opens at once (after the pause menu's Load), asked
    // once; none for a plain list.
    virtual std::optional<std::string> takeNovelToOpen() { return std::nullopt; }
    // Starts decoding, ahead, the pictures of the first page the novel's play screen would show,
    // so that Cross shows that page at once.
    virtual void prepareFirstPage(const Novel& novel) = 0;
};
