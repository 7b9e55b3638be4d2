#include "platform/font/fontconfig_match.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace {

struct FcConfigDestroyer {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigHandle = std::unique_ptr<FcConfig, FcConfigDestroyer>;

struct FcPatternDestroyer {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, FcPatternDestroyer>;

// A configuration of its own, released after the one look-up, leaves nothing of fontconfig's
// behind for the rest of the run.
std::string find_substitute_font_file() {
    ConfigHandle config(FcInitLoadConfigAndFonts());
    PatternHandle pattern(FcPatternCreate());
    if (!config || !pattern) {
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    PatternHandle match(FcFontMatch(config.get(), pattern.get(), &result));
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(file);
}

}  // namespace

const std::string& substitute_font_file() {
    static const std::string file = find_substitute_font_file();
    return file;
}
