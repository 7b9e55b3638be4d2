#include <memory>
#include <utility>

#include "platform/font/fontconfig_handles.h"
#include "platform/font/installed_fonts.h"

namespace {

struct InstalledFonts {
    std::string substitute;
    std::vector<FallbackFont> fallbacks;
};

std::string file_of(const FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(file);
}

// The character set is copied into one of our own, since the font's may live in the
// configuration's cache, which goes with the configuration.
std::vector<FallbackFont> fallbacks_of(const FcFontSet& sorted) {
    std::vector<FallbackFont> fallbacks;
    for (int position = 0; position < sorted.nfont; ++position) {
        const FcPattern* font = sorted.fonts[position];
        FcCharSet* characters = nullptr;
        int index = 0;
        std::string file = file_of(font);
        if (file.empty() || FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        std::shared_ptr<FcCharSet> copy(FcCharSetCreate(), FcCharSetDestroyer());
        if (!copy || !FcCharSetMerge(copy.get(), characters, nullptr)) {
            continue;
        }
        // fontconfig's character sets answer without opening a face.
        auto mayHave = [copy](char32_t character) { return FcCharSetHasChar(copy.get(), character) != 0; };
        fallbacks.push_back(FallbackFont{std::move(file), index, std::move(mayHave)});
    }
    return fallbacks;
}

// A configuration of its own, released after the one look-up, leaves nothing of fontconfig's
// behind for the rest of the run.
InstalledFonts find_installed_fonts() {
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

    InstalledFonts installed;
    FcResult result = FcResultNoMatch;
    if (PatternHandle match{FcFontMatch(config.get(), pattern.get(), &result)}) {
        installed.substitute = file_of(match.get());
    }
    // Trimming leaves out every face that adds no character to those before it.
    if (FontSetHandle sorted{FcFontSort(config.get(), pattern.get(), FcTrue, nullptr, &result)}) {
        installed.fallbacks = fallbacks_of(*sorted);
    }
    return installed;
}

const InstalledFonts& installed_fonts() {
    static const InstalledFonts installed = find_installed_fonts();
    return installed;
}

}  // namespace

const std::string& substitute_font_file() {
    return installed_fonts().substitute;
}

const std::vector<FallbackFont>& fallback_fonts() {
    return installed_fonts().fallbacks;
}
