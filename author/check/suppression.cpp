/*
 * Reads the check comments of a script into sets of rules, then takes the findings they cover out
 * of a list. Reading goes line by line: rules for the whole script are stored at once, while those
 * for one line wait until the next line that is no check comment. Mistakes in the comments become
 * findings themselves. Applying the result removes first and adds these faults last.
 */
#include "author/check/suppression.h"

#include <algorithm>

#include "author/check/check_rules.h"
#include "platform/log_text.h"
#include "script/space_tokens.h"

namespace {

constexpr std::string_view marker = "check:";

// The rest of a "# check: ..." comment after its marker; false for any other line.
bool checkComment(std::string_view line, std::string_view& rest) {
    // The # must be the line's first byte; an indented one is no check comment.
    if (!line.starts_with('#')) {
        return false;
    }
    line.remove_prefix(1);
    // find_first_not_of gives npos where only blanks are left, and remove_prefix must not go past
    // the end, hence the min.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with(marker)) {
        return false;
    }
    rest = line.substr(marker.size());
    return true;
}

}  // namespace

Suppressions readSuppressions(const std::string& file, const std::vector<std::string_view>& lines) {
    Suppressions suppressions{file, {}, {}, {}};
    // Rules named since the last line that was no check comment. What still waits at the end of
    // the script covers nothing.
    std::vector<std::string> waiting;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        std::string_view rest;
        if (!checkComment(lines[index], rest)) {
            if (!waiting.empty()) {
                suppressions.byLine[number].insert(waiting.begin(), waiting.end());
                waiting.clear();
            }
            continue;
        }
        const std::string_view verb = takeSpaceToken(rest);
        const bool wholeFile = verb == "ignore-file";
        const auto fault = [&](std::string message, std::string_view at) {
            // The column is the distance between two pointers plus 1, so at must be a part of this
            // same line.
            suppressions.faults.push_back({file, number, Severity::warning, "suppression", std::move(message),
                                           static_cast<int>(at.data() - lines[index].data()) + 1,
                                           "hanashi check --rules lists the rules"});
        };
        if (!wholeFile && verb != "ignore") {
            fault("a check comment needs \"ignore\" or \"ignore-file\" and rules; it leaves out nothing",
                  verb.empty() ? rest : verb);
            continue;
        }
        bool named = false;
        for (std::string_view rule = takeSpaceToken(rest); !rule.empty(); rule = takeSpaceToken(rest)) {
            named = true;
            // An unknown rule is reported and passed over; the others in the same comment still
            // count.
            if (!isCheckRule(rule)) {
                fault("\"" + log_text(rule) + "\" is no rule of check: the comment does not leave it out",
                      rule);
                continue;
            }
            if (wholeFile) {
                suppressions.wholeFile.emplace(rule);
            } else {
                waiting.emplace_back(rule);
            }
        }
        if (!named) {
            fault("the check comment names no rule: it leaves out nothing", verb);
        }
    }
    return suppressions;
}

int applySuppressions(const Suppressions& suppressions, std::vector<Finding>& findings) {
    const auto covered = [&](const Finding& finding) {
        if (suppressions.wholeFile.contains(finding.rule)) {
            return true;
        }
        if (finding.file != suppressions.file) {
            return false;
        }
        const auto line = suppressions.byLine.find(finding.line);
        return line != suppressions.byLine.end() && line->second.contains(finding.rule);
    };
    const auto removed = std::remove_if(findings.begin(), findings.end(), covered);
    // Counted before erase, which makes the iterator invalid.
    const int count = static_cast<int>(findings.end() - removed);
    findings.erase(removed, findings.end());
    // Added after the removal, so no check comment can leave out a fault of the comments.
    findings.insert(findings.end(), suppressions.faults.begin(), suppressions.faults.end());
    return count;
}
