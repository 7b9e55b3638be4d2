#pragma once

#include <optional>

#include "author/novel_report.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"

// The settings a check runs with: the program's own share of the handheld's main memory, and
// the fonts the play and the selection screens measure their text in, which it holds while it
// lives. A check for the handheld measures text as the handheld draws it, without the
// characters its fonts lack.
class CheckSetup {
public:
    explicit CheckSetup(bool handheld);

    const CheckSettings& settings() const { return checkSettings; }

private:
    CheckSettings checkSettings;
    FontHandle textFont;
    FontHandle titleFont;
    std::optional<KitServices> handheldGlyphs;
};
