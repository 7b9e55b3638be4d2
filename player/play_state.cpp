#include "player/play_state.h"

#include <memory>
#include <utility>

#include "core/engine.h"
#include "library/card_path.h"
#include "library/novel.h"
#include "platform/file_stamp.h"
#include "platform/kit_settings.h"
#include "player/bookmark_store.h"
#include "player/page_lookahead.h"
#include "script/pages.h"

namespace {

constexpr uint32_t empty_background_colour = 0xFF000000;

// Skipping turns a page every fourth update: fast, yet each page shows for a moment.
constexpr int updates_per_skipped_page = 4;

// A script read on the selection screen holds up its frame: one of a megabyte reads in about a
// millisecond (bench/script_load_bench), a longer one waits for Cross.
constexpr int64_t largest_script_read_ahead = 1 << 20;

}  // namespace

PlayState::PlayState(Engine* engine, Novel* novel, PauseMenuFactory& pauseMenus, FontHandle font,
                     PlayOpening opening)
    : State(engine),
      pauseMenus(pauseMenus),
      font(std::move(font)),
      novel(novel),
      autoAdvance(opening.autoReadingTime),
      opening(opening) {
    startScript(start_script_name);
    if (opening.bookmarks) {
        opening.bookmarks->openSeenPages(novel->entryName(), scriptPath);
    }
    if (opening.firstCommand > 0) {
        replayBefore(*script, opening.firstCommand, *this);
        script->skipTo(opening.firstCommand);
    }
    showNextPage();
}

// The novel belongs to the selection screen, which may already be gone at a reset.
PlayState::~PlayState() {
    lines.clear();
    clearForegrounds();
    background.reset();
    script.reset();
    font.reset();
}

std::string PlayState::startScriptPath(const Novel& novel) {
    return cardPath(novel.filePath("script", start_script_name));
}

void PlayState::prefetchFirstPage(const Novel& novel) {
    const std::string path = startScriptPath(novel);
    const FileStamp stamp = file_stamp(path);
    if (!stamp.regular || stamp.size > largest_script_read_ahead) {
        return;
    }
    const Script script(path, novel.folder);
    prefetchNextPage(script, novel, PictureFactors{}, ForegroundBudget{}, DecodeStart::ahead);
}

void PlayState::startScript(std::string_view fileName) {
    const std::string asked = novel->filePath("script", fileName);
    const std::string used = cardPath(asked);
    logCardPath(asked, used);
    script = std::make_unique<Script>(used, novel->folder);
    scriptPath = used;
    background.reset();
    clearForegrounds();
    if (kit_settings().storage == PictureStorage::handheld) {
        handheldMemory.emplace(
            handheld_program_bytes() + handheldThumbnailBytes(novel->folder),
            handheldScriptBytes(script->commandList().byteCount(), script->commandList().size()));
    }
}

// The page's pictures are all asked for before its first command runs, so that those not
// decoded ahead decode side by side while the commands take them one by one.
void PlayState::showNextPage() {
    const std::size_t first = static_cast<std::size_t>(script->nextIndex());
    // A reader who reads on past the last page has finished the novel: the bookmark has done its work.
    if (opening.bookmarks && first >= script->commandList().size()) {
        opening.bookmarks->removeBookmark(novel->entryName());
    }
    prefetchNextPage(*script, *novel, pictureFactors(), foregroundBudget, DecodeStart::atOnce);
    pageStarts.push_back(lines.size());
    autoAdvance.pageShown();
    script->run(*this);
    prefetchNextPage(*script, *novel, pictureFactors(), foregroundBudget, DecodeStart::ahead);
    shownPage = first;
    if (opening.bookmarks) {
        shownPageWasSeen = opening.bookmarks->seen(novel->entryName(), first);
        opening.bookmarks->markSeen(novel->entryName(), first, static_cast<std::size_t>(script->nextIndex()));
    }
}

void PlayState::skipWhileHeld() {
    if (!(keys.held & pad_r)) {
        updatesSkipHeld = 0;
        return;
    }
    const bool ended = static_cast<std::size_t>(script->nextIndex()) >= script->commandList().size();
    if (++updatesSkipHeld >= updates_per_skipped_page) {
        updatesSkipHeld = 0;
        if (!ended && (opening.skipAll || shownPageWasSeen)) {
            showNextPage();
        }
    }
}

void PlayState::update() {
    if (opening.reload && opening.reload->reloadsAt(*novel, shownPage)) {
        engine->reset();
        return;
    }
    const uint32_t pressed = keys.pressed;
    if (takeComfortPress(pressed)) {
        return;
    }
    if (pressed & pad_cross) {
        showNextPage();
    } else {
        skipWhileHeld();
    }
    if (pressed & pad_start) {
        engine->push(pauseMenus.makePauseMenu(
            *engine, ReadingPlace{std::string(novel->entryName()), scriptPath, shownPage}));
        return;
    }
    advanceAutomatically();
}

void PlayState::draw() {
    set_font(font.get());
    page.draw([this] { drawPictures(); });
    if (!hidingText) {
        drawTextBox();
        autoAdvance.drawMark();
    }
}

void PlayState::drawPictures() const {
    if (background) {
        draw_image(background.get());
    } else {
        draw_filled_rect(0, 0, screen_width, screen_height, empty_background_colour);
    }
    for (const ImageHandle& foreground : foregrounds) {
        draw_image(foreground.get());
    }
}
