// The manual page keeps up with the program: every option that --help lists is documented.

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

TEST(ManualPage, DocumentsEveryOptionThatHelpLists) {
    e2e::RunResult help = e2e::runHanashi({"--help"});
    ASSERT_EQ(help.exitStatus, 0);
    std::vector<std::string> options = optionsOf(help.out);
    ASSERT_GE(options.size(), 10u) << help.out;
    std::ifstream file(HANASHI_SOURCE_DIR "/desktop/hanashi.1");
    std::stringstream page;
    page << file.rdbuf();
    ASSERT_FALSE(page.str().empty());
    // Each option is the tag of an item of its own: ".TP", then the option in bold.
    for (const std::string& option : options) {
        const std::string plain = ".TP\n.B " + asRoff(option) + "\n";
        const std::string withValue = ".TP\n.BI " + asRoff(option) + " ";
        EXPECT_TRUE(page.str().find(plain) != std::string::npos ||
                    page.str().find(withValue) != std::string::npos)
            << option << " has no item of its own in the manual page";
    }
}

}  // namespace
