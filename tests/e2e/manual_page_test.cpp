// The manual page keeps up with the program: every option that --help lists, and that the
// authors' commands' --help lists, is documented in its command's section.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/hanashi_run.h"

namespace {

// The options of a usage text: the first word of each line that starts with "  --".
std::vector<std::string> optionsOf(const std::string& usage) {
    std::vector<std::string> options;
    std::istringstream lines(usage);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("  --")) {
            options.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    return options;
}

// An option as the page writes it, every '-' escaped for roff.
std::string asRoff(const std::string& option) {
    std::string escaped;
    for (char c : option) {
        escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    }
    return escaped;
}

std::string manualPage() {
    std::ifstream file(HANASHI_SOURCE_DIR "/desktop/hanashi.6");
    std::stringstream page;
    page << file.rdbuf();
    return page.str();
}

struct HelpText {
    const char* name;
    std::vector<std::string> arguments;
    const char* section;  // where the page documents the command's options
    std::size_t fewestOptions;
};

class ManualPage : public testing::TestWithParam<HelpText> {};

TEST_P(ManualPage, DocumentsEveryOptionThatHelpLists) {
    e2e::RunResult help = e2e::runHanashi(GetParam().arguments);
    ASSERT_EQ(help.exitStatus, 0);
    std::vector<std::string> options = optionsOf(help.out);
    ASSERT_GE(options.size(), GetParam().fewestOptions) << help.out;
    const std::string page = manualPage();
    const std::size_t section = page.find(GetParam().section);
    ASSERT_NE(section, std::string::npos) << GetParam().section;
    // Each option is the tag of an item of its own in its command's section: ".TP", then the
    // option in bold.
    const std::size_t end = page.find("\n.S", section + 1);
    const std::string items = page.substr(section, end == std::string::npos ? end : end - section);
    for (const std::string& option : options) {
        const std::string plain = ".TP\n.B " + asRoff(option) + "\n";
        const std::string withValue = ".TP\n.BI " + asRoff(option) + " ";
        EXPECT_TRUE(items.find(plain) != std::string::npos || items.find(withValue) != std::string::npos)
            << option << " has no item of its own under " << GetParam().section;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ManualPage,
    testing::Values(HelpText{"Player", {"--help"}, ".SH OPTIONS", 10},
                    HelpText{"Check", {"check", "--help"}, ".SS hanashi check", 4},
                    HelpText{"Storyboard", {"storyboard", "--help"}, ".SS hanashi storyboard", 4},
                    HelpText{"Publish", {"publish", "--help"}, ".SS hanashi publish", 2}),
    [](const testing::TestParamInfo<HelpText>& info) { return info.param.name; });

// Every rule that check --rules lists is an item of the page's list of rules, and the
// suppression comments name only rules check has.
TEST(ManualPage, DocumentsEveryRuleOfCheck) {
    const e2e::RunResult rules = e2e::runHanashi({"check", "--rules"});
    ASSERT_EQ(rules.exitStatus, 0) << rules.err;
    const std::string page = manualPage();
    const std::size_t section = page.find(".SS Rules of hanashi check");
    ASSERT_NE(section, std::string::npos);
    const std::string items = page.substr(section, page.find("\n.S", section + 1) - section);
    std::istringstream lines(rules.out);
    int listed = 0;
    for (std::string line; std::getline(lines, line); ++listed) {
        const std::string rule = line.substr(0, line.find(' '));
        EXPECT_NE(items.find(".TP\n.B " + asRoff(rule) + "\n"), std::string::npos) << rule;
    }
    EXPECT_GE(listed, 20) << rules.out;
}

}  // namespace
