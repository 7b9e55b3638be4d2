#pragma once
// Finds installed font files through fontconfig: the substitute for the console's system fonts
// and the faces that supply the characters it lacks.

#include <string>
#include <vector>

#include "platform/font/fontconfig_handles.h"

// An installed face and the characters it has.
struct FallbackFont {
    std::string file;
    int index = 0;  // the face's index inside its file (font collections hold several)
    CharSetHandle characters;
};

// The file of the installed face that fontconfig matches best to DejaVu Sans (or, lacking it,
// sans-serif); empty when fontconfig has no match. Looked up once and remembered.
const std::string& substitute_font_file();

// The installed faces in fontconfig's order of preference for the substitute's pattern, each
// adding characters that the faces before it lack; the substitute's own face comes first.
// Looked up once, with the substitute, and remembered; empty when fontconfig finds none.
const std::vector<FallbackFont>& fallback_fonts();
