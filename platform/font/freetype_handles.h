#pragma once
// Owning holders for FreeType's library and face handles, so no path frees them by hand.

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    // Null when FreeType could not start.
    FT_Library get() const { return library; }

private:
    FT_Library library = nullptr;
};

class FreeTypeFace {
public:
    // Opens face `index` of the file (0 for a file of one face); get() is null when FreeType
    // cannot read it.
    FreeTypeFace(FT_Library library, const std::string& path, int index);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face get() const { return face; }

private:
    FT_Face face = nullptr;
};
