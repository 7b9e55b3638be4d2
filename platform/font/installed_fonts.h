#pragma once
// The font files the kit draws with where the console's own cannot be read: the substitute for
// the console's system fonts and the faces that supply the characters it lacks. The desktop
// finds them through fontconfig (fontconfig_match.cpp); the web page carries its own
// (bundled_fonts.cpp): the faces that publishing found for its novels' characters, listed in
// "/fonts/faces.txt" a line each, "FILE INDEX", the substitute first.

#include <functional>
#include <string>
#include <vector>

// A face and the characters it may have.
struct FallbackFont {
    std::string file;
    int index = 0;  // the face's index inside its file (font collections hold several)
    // Whether the face may have the character, answered without opening it; the face's own
    // character map has the last word.
    std::function<bool(char32_t)> mayHave;
};

// The file of the face that stands in for the console's system fonts: DejaVu Sans (or, lacking
// it, sans-serif); empty when there is none. Looked up once and remembered.
const std::string& substitute_font_file();

// The faces in order of preference, each adding characters that the faces before it lack; the
// substitute's own face comes first. Looked up once, with the substitute, and remembered; empty
// when there are none.
const std::vector<FallbackFont>& fallback_fonts();

// The faces the kit draws the characters from: the substitute's, and for each character it lacks
// the first of fallback_fonts() that has it, each face once, in the order of fallback_fonts().
std::vector<FallbackFont> faces_for_characters(const std::vector<char32_t>& characters);
