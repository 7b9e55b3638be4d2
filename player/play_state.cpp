#include "player/play_state.h"

#include <memory>
#include <utility>

#include "core/engine.h"
#include "library/card_path.h"
#include "library/novel.h"
#include "platform/file_reader.h"
#include "platform/file_stamp.h"
#include "platform/kit_settings.h"
#include "player/page_lookahead.h"
#include "script/script_lines.h"

namespace {

constexpr const char* start_script_name = "main.scr";

constexpr uint32_t empty_background_colour = 0xFF000000;

// A script read on the selection screen holds up its frame: one of a megabyte reads in about a
// millisecond (bench/script_load_bench), a longer one waits for Cross.
constexpr int64_t largest_script_read_ahead = 1 << 20;

}  // namespace

PlayState::PlayState(Engine* engine, Novel* novel, PauseMenuFactory& pauseMenus, FontHandle font)
    : State(engine), pauseMenus(pauseMenus), font(std::move(font)), novel(novel) {
    startScript(start_script_name);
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

void PlayState::prefetchFirstPage(const Novel& novel) {
    const std::string path = cardPath(novel.filePath("script", start_script_name));
    const FileStamp stamp = file_stamp(path);
    if (!stamp.regular || stamp.size > largest_script_read_ahead) {
        return;
    }
    const Script script(path);
    prefetchNextPage(script, novel, PictureFactors{}, ForegroundBudget{}, DecodeStart::ahead);
}

void PlayState::startScript(std::string_view fileName) {
    const std::string asked = novel->filePath("script", fileName);
    const std::string used = cardPath(asked);
    logCardPath(asked, used);
    script = std::make_unique<Script>(used);
    background.reset();
    clearForegrounds();
    if (kit_settings().storage == PictureStorage::handheld) {
        handheldMemory.emplace(handheld_program_bytes() + handheldThumbnailBytes(novel->folder),
                               handheldScriptBytes(read_file(used, FileKind::script).bytes));
    }
}

// The page's pictures are all asked for before its first command runs, so that those not
// decoded ahead decode side by side while the commands take them one by one.
void PlayState::showNextPage() {
    prefetchNextPage(*script, *novel, pictureFactors(), foregroundBudget, DecodeStart::atOnce);
    script->run(*this);
    prefetchNextPage(*script, *novel, pictureFactors(), foregroundBudget, DecodeStart::ahead);
}

void PlayState::update() {
    const uint32_t pressed = keys.pressed;
    if (pressed & pad_cross) {
        showNextPage();
    }
    if (pressed & pad_start) {
        engine->push(pauseMenus.makePauseMenu(*engine));
    }
}

void PlayState::draw() {
    set_font(font.get());
    page.draw([this] { drawPictures(); });
    drawTextBox();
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
