/*
 * Turns a FreeType failure into a null handle that the destructors skip; a face has to go before
 * its library, whose release also frees faces still open.
 */
#include "platform/font/freetype_handles.h"

FreeTypeLibrary::FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) {
        library = nullptr;
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library) {
        FT_Done_FreeType(library);
    }
}

FreeTypeFace::FreeTypeFace(FT_Library library, const std::string& path, int index) {
    if (library && FT_New_Face(library, path.c_str(), index, &face) != 0) {
        face = nullptr;
    }
}

FreeTypeFace::~FreeTypeFace() {
    if (face) {
        FT_Done_Face(face);
    }
}
