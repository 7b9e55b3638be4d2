#pragma once
// The pages of a novel a reader has been shown, as runs of command indices, with the identity of
// the script they were counted in. Skipping stops at the first page outside them.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "player/script_identity.h"

class SeenPages {
public:
    SeenPages() = default;
    explicit SeenPages(ScriptIdentity script) : script(script) {}

    // Counts the commands from first up to end (exclusive) as shown; false where all were already.
    bool add(std::size_t first, std::size_t end);
    bool holds(std::size_t command) const;
    const ScriptIdentity& scriptIdentity() const { return script; }

    std::string text() const;
    // The pages the text holds; none for a damaged text.
    static std::optional<SeenPages> parse(std::string_view text);

private:
    ScriptIdentity script;
    std::map<std::size_t, std::size_t> runs;  // first command to one past the last, none touching
};
