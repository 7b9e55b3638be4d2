#pragma once
// The text of a bookmark file: the novel, the first command of the page shown, and the identity
// of the script it was saved in. Reading is strict: a file that is not exactly such a text is
// damaged.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "player/script_identity.h"

struct Bookmark {
    std::string novel;  // the novel's entry name in novels/, as a log line shows it
    std::size_t command = 0;
    ScriptIdentity script;

    bool operator==(const Bookmark&) const = default;
};

std::string bookmarkText(const Bookmark& bookmark);
// The bookmark the text holds; none for a damaged text.
std::optional<Bookmark> parseBookmark(std::string_view text);
