/*
 * Null until set_font chooses a font; delete_font clears it again.
 */
#include "platform/kit.h"

Font* current_font = nullptr;
