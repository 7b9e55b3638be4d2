/*
 * Keeps one constant table that pairs the name of a rule with a sentence on what it finds, and
 * answers two questions from it: what the rules are, and whether a given name is one of them. The
 * table is a compile-time constant that both functions share, so they may be called at any time
 * and in any order.
 */
#include "author/check/check_rules.h"

#include <algorithm>
#include <array>

namespace {

// The array takes its length from the entries, so a new rule needs no count changed. The entries
// stand in alphabetical order, but the lookup below is a plain scan and does not depend on that.
constexpr std::array rules{
    CheckRule{"bare-text", "a text command with nothing after it, which shows its own word as the text"},
    CheckRule{"bom", "a script or info.txt that begins with a byte-order mark"},
    CheckRule{"case", "a file named in another case than the memory card holds it"},
    CheckRule{"case-clash", "names of one folder that differ only in case"},
    CheckRule{"coordinates", "a setimg position that is missing or no whole number"},
    CheckRule{"extension", "a picture of a kind the player does not decode"},
    CheckRule{"extra-arguments", "words after a command's last argument, which the player ignores"},
    CheckRule{"indented", "a line that begins with a blank, which the player shows as text"},
    CheckRule{"latin", "characters that the handheld's Latin system fonts lack"},
    CheckRule{"line-ends", "Windows line ends (CR LF), whose CR the player keeps"},
    CheckRule{"long-title", "a title wider than the selection screen"},
    CheckRule{"long-word", "a word wider than the screen"},
    CheckRule{"main-memory", "a background that the handheld's main memory cannot hold"},
    CheckRule{"missing-picture", "a picture that is not in the novel"},
    CheckRule{"no-file-name", "a bgload or setimg without a picture's name"},
    CheckRule{"not-a-novel", "a folder that the player does not list as a novel"},
    CheckRule{"off-screen", "a character wholly off the screen"},
    CheckRule{"outside-novel", "a picture's name that leads outside the novel's folder"},
    CheckRule{"picture-limits", "a picture over the sizes the player shows"},
    CheckRule{"script", "a main.scr that is missing, unreadable or holds no command"},
    CheckRule{"slow-page", "a page whose commands take the handheld over a second back to back"},
    CheckRule{"slow-turn", "a page whose commands take the handheld over a frame after the reading time"},
    CheckRule{"suppression", "a check comment that names no rule of check"},
    CheckRule{"tall-page", "a page whose text is taller than the screen"},
    CheckRule{"thumbnail", "a thumbnail.png that is missing, no PNG or not 100 x 75"},
    CheckRule{"title", "an info.txt without a title"},
    CheckRule{"unknown-command", "a line whose first word is no command"},
    CheckRule{"unreadable-picture", "a picture that cannot be read"},
    CheckRule{"unused", "a picture that no command uses"},
    CheckRule{"utf8", "text that is not valid UTF-8"},
    CheckRule{"video-memory", "a character that the handheld's video memory cannot hold"},
    CheckRule{"wrong-format", "a picture whose bytes are of another format than its name says"},
};

}  // namespace

// The span points at the table itself and copies nothing. It stays valid for the life of the
// program, so callers may keep it.
std::span<const CheckRule> checkRules() {
    return rules;
}

// The comparison is exact, with case and hyphens counting: "long-word" is a rule, while
// "Long-Word", "long word" and an empty name are not.
bool isCheckRule(std::string_view name) {
    return std::any_of(rules.begin(), rules.end(), [&](const CheckRule& rule) { return rule.name == name; });
}
