/*
 * Pairs fontconfig's object types with deleters that call the matching destroy function when the
 * holder goes.
 */
#pragma once
// Owning holders for fontconfig's objects, so that no path destroys them by hand.

#include <memory>

#include <fontconfig/fontconfig.h>

// unique_ptr calls its deleter only for a non-null pointer, so a failed create needs no check
// here.
struct FcConfigDestroyer {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigHandle = std::unique_ptr<FcConfig, FcConfigDestroyer>;

struct FcPatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, FcPatternDestroyer>;

struct FcFontSetDestroyer {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};
using FontSetHandle = std::unique_ptr<FcFontSet, FcFontSetDestroyer>;

// Also fits a shared_ptr, which takes the deleter as an argument.
struct FcCharSetDestroyer {
    void operator()(FcCharSet* characters) const { FcCharSetDestroy(characters); }
};
