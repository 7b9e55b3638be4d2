/*
 * Turns findings into pieces of HTML and holds the style rules for them. The severity's name
 * serves as both the visible word and the class, so the selectors below must match what
 * severityName gives. Message, place and rule pass through htmlText before they go into the
 * markup.
 */
#include "author/findings_html.h"

#include <algorithm>

#include "author/html_text.h"

// A note has no selector of its own and keeps the grey border of the plain item. The last rule
// needs a page section that carries the has-error class, which the functions here do not write.
const char* const findings_style = R"(
ul.findings { list-style: none; margin: 8px 0 0; padding: 0; }
ul.findings li { margin: 0 0 4px; padding: 3px 8px; border-left: 4px solid #707070; background: #26282d; }
ul.findings li.error { border-left-color: #ff5555; background: #4a1c1f; color: #ffe0e0; }
ul.findings li.warning { border-left-color: #f0b429; background: #3a3220; }
.severity { font-weight: bold; text-transform: uppercase; font-size: 12px; margin-right: 6px; }
li.error .severity, span.error { color: #ff7070; }
li.warning .severity, span.warning { color: #f0b429; }
.where { color: #a0a0a0; margin-right: 6px; font-family: "DejaVu Sans Mono", monospace; }
.rule { color: #a0a0a0; margin-left: 6px; }
section.page.has-error img.screen { outline: 4px solid #ff5555; }
)";

std::string findingItem(const Finding& finding, const std::string& where, const std::string& href) {
    const std::string severity(severityName(finding.severity));
    const std::string place =
        href.empty() ? htmlText(where) : "<a href=\"" + href + "\">" + htmlText(where) + "</a>";
    // The finding's fix is not part of the item. The severity needs no escaping, being one of
    // three fixed words.
    return "<li class=\"" + severity + "\"><span class=\"severity\">" + severity +
           "</span><span class=\"where\">" + place + "</span>" + htmlText(finding.message) +
           "<span class=\"rule\">[" + htmlText(finding.rule) + "]</span></li>\n";
}

std::string severityCounts(const std::vector<Finding>& findings) {
    std::string counts;
    // This list sets the order of the counts; a new severity shows up only once it is added here.
    for (const Severity severity : {Severity::error, Severity::warning, Severity::note}) {
        const auto count = std::count_if(findings.begin(), findings.end(), [&](const Finding& finding) {
            return finding.severity == severity;
        });
        const std::string name(severityName(severity));
        const std::string text =
            (count == 0 ? "no" : std::to_string(count)) + " " + name + (count == 1 ? "" : "s");
        // A count of zero stays outside the span, so "no errors" is not drawn in the colour of an
        // error.
        counts += (counts.empty() ? "" : ", ") +
                  (count == 0 ? text : "<span class=\"" + name + "\">" + text + "</span>");
    }
    return counts;
}
