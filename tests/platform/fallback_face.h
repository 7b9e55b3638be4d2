#pragma once
// The face that the kit's own fallback list gives a character, so that a test predicts the face
// the kit draws it from rather than asking fontconfig a question of its own.

#include "platform/font/installed_fonts.h"

// The first face of fallback_fonts() whose characters hold the character; null where none does.
inline const FallbackFont* fallback_face_with(char32_t character) {
    for (const FallbackFont& font : fallback_fonts()) {
        if (font.mayHave(character)) {
            return &font;
        }
    }
    return nullptr;
}
