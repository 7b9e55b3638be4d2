#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "core/state.h"
#include "platform/kit.h"
#include "player/text_line.h"

// The novel's earlier text over the dimmed play screen, a page at a time: it opens at the text
// before the page shown; Up goes a page back, Down a page on, and Down past the last page, L or
// Circle close it.
class BacklogState : public State {
public:
    // lines and pageStarts (where each page's lines begin) belong to the play screen beneath,
    // which does not change while the backlog is open; the text is drawn in font.
    BacklogState(Engine* engine, const std::deque<TextLine>& lines, const std::vector<size_t>& pageStarts,
                 Font* font);

    void update() override;
    void draw() override;
    bool drawBelow() override { return true; }

    // The page whose start ends the text shown: the one shown beneath is pageStarts.size() - 1.
    size_t shownPage() const { return page; }

private:
    const std::deque<TextLine>& lines;
    const std::vector<size_t>& pageStarts;
    Font* font;
    size_t page;
};
