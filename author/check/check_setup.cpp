/*
 * Gathers a check's settings; they hold raw pointers to fonts that this object's handles own, so
 * they must not outlive it.
 */
#include "author/check/check_setup.h"

#include "library/novel_menu_state.h"
#include "player/play_state.h"

CheckSetup::CheckSetup(bool handheld) {
    if (handheld) {
        KitSettings settings = kit_settings();
        settings.glyphs = GlyphSet::handheld;
        // Comes before load_font, so the fonts load with these services.
        handheldGlyphs.emplace(settings);
    }
    checkSettings.program = handheldProgramShare();
    textFont = load_font(play_screen_font);
    titleFont = load_font(selection_screen_font);
    checkSettings.handheld = handheld;
    checkSettings.textFont = textFont.get();
    checkSettings.titleFont = titleFont.get();
}
