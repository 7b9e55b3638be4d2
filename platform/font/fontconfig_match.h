#pragma once
// Finds installed font files through fontconfig.

#include <string>

// The file of the installed face that fontconfig matches best to DejaVu Sans (or, lacking it,
// sans-serif); empty when fontconfig has no match. Looked up once and remembered.
const std::string& substitute_font_file();
