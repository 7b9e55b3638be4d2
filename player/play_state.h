#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state.h"
#include "platform/handheld_model.h"
#include "platform/kit.h"
#include "platform/raster/composed_page.h"
#include "platform/reader_settings.h"
#include "player/auto_advance.h"
#include "player/foreground_budget.h"
#include "player/novel_reload.h"
#include "player/pause_menu_factory.h"
#include "player/text_line.h"
#include "script/script.h"
#include "script/stage.h"

class BookmarkStore;
class Novel;

// How a play screen opens: where its bookmarks and pages seen are kept (none for a run that
// keeps none), the first command of the page it opens at, and whether skipping passes pages
// never shown.
struct PlayOpening {
    BookmarkStore* bookmarks = nullptr;
    std::size_t firstCommand = 0;
    bool skipAll = false;
    // Auto-advance's milliseconds of reading for each byte of a page's text.
    int autoReadingTime = ReaderSettings{}.autoReadingTime;
    NovelReload* reload = nullptr;  // none: the novel is never read again while it plays
};

// The script a novel starts with, in its script folder.
inline constexpr std::string_view start_script_name = "main.scr";

// The console's system font that the play screen draws its text in.
inline constexpr std::string_view play_screen_font = "flash0:/font/ltn8.pgf";

// The screen that plays one novel: background, foregrounds and the text box, driven by the
// novel's script, whose commands act on it as their stage.
class PlayState : public State, public Stage {
public:
    // Reads main.scr from the novel's script folder and runs it to its first waiting text. The
    // text box is drawn in font; Start asks pauseMenus for the pause menu, which outlives the
    // screen, as novel does.
    // The opening's page is shown as a reader arriving there would have it: the commands before it
    // are replayed silently, loading only the pictures still shown.
    PlayState(Engine* engine, Novel* novel, PauseMenuFactory& pauseMenus, FontHandle font,
              PlayOpening opening = {});
    ~PlayState() override;

    void update() override;
    void draw() override;

    void startScript(std::string_view fileName);
    // Starts decoding, ahead, the pictures of the first page the novel's play screen will show,
    // from its start script; nothing for a script too long to read without a pause.
    static void prefetchFirstPage(const Novel& novel);
    // The path of the novel's start script as the card finds it.
    static std::string startScriptPath(const Novel& novel);
    // The new foreground, or null when the picture could not be loaded.
    Image* addForeground(std::string_view fileName, int32_t x, int32_t y) override;
    void clearForegrounds() override;
    void loadBackground(std::string_view fileName) override;
    void addText(std::string_view text, LineKind kind) override;
    void addTextLine(std::string_view text, LineKind kind) override;
    PictureFactors pictureFactors() const override { return scale; }

    // What the screen holds, bottom layer first.
    const Image* backgroundImage() const { return background.get(); }
    const std::deque<ImageHandle>& foregroundImages() const { return foregrounds; }
    const std::deque<TextLine>& textLines() const { return lines; }
    const Font* textFont() const { return font.get(); }
    // The script being played, whose next index tells how far the reader has come.
    const Script& playedScript() const { return *script; }
    bool autoAdvanceOn() const { return autoAdvance.isOn(); }
    bool textHidden() const { return hidingText; }

private:
    // Runs the script to its next waiting text, then starts decoding the page after ahead.
    void showNextPage();
    // The background, or black without one, and the foregrounds over it, first to last.
    void drawPictures() const;
    // Holding R turns a page every few updates while the page shown had been shown before.
    void skipWhileHeld();
    // The text box: the newest lines at the bottom of the screen, older ones above.
    void drawTextBox();
    // The reader's comforts beyond the handheld's player: the backlog, auto-advance, the hidden
    // text and the help. Answers whether the press was theirs, so that nothing else takes it.
    bool takeComfortPress(uint32_t pressed);
    // Turns the page once auto-advance has given the reader the time to read it.
    void advanceAutomatically();

    PauseMenuFactory& pauseMenus;
    ImageHandle background;
    std::deque<ImageHandle> foregrounds;
    // The pictures as drawn, kept until a command changes them.
    ComposedPage page;
    ForegroundBudget foregroundBudget;
    PictureFactors scale;
    FontHandle font;
    Novel* novel;
    std::unique_ptr<Script> script;
    std::string scriptPath;
    std::deque<TextLine> lines;
    // Where the lines of each page shown begin, the page shown last.
    std::vector<size_t> pageStarts;
    AutoAdvance autoAdvance;
    bool hidingText = false;
    PlayOpening opening;
    // The first command of the page shown, and whether it had been shown before.
    std::size_t shownPage = 0;
    bool shownPageWasSeen = false;
    int updatesSkipHeld = 0;
    // The handheld's main memory in a run held to it, as check counts it: a background loads
    // only where it fits beside the program, the thumbnails, the script and its text.
    std::optional<HandheldMemory> handheldMemory;
};
