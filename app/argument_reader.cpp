#include "app/argument_reader.h"

#include <getopt.h>

#include <mutex>

namespace {

// getopt_long keeps its place in the arguments in process-wide variables.
std::mutex getoptPlace;

std::string unknownOption(const std::string& word) {
    return "unknown option '" + word + "'";
}

}  // namespace

std::optional<std::string> readArguments(const std::vector<std::string>& arguments,
                                         const std::vector<OptionSpelling>& options,
                                         const ArgumentHandlers& handlers) {
    std::vector<option> table;
    for (const OptionSpelling& spelling : options) {
        table.push_back({spelling.name.c_str() + 2,
                         spelling.value == OptionValue::required ? required_argument : no_argument, nullptr,
                         0});
    }
    table.push_back({nullptr, 0, nullptr, 0});
    std::vector<std::string> words = {"hanashi"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int count = static_cast<int>(words.size());

    const std::lock_guard<std::mutex> hold(getoptPlace);
    // A call with optind 0 starts getopt anew (a run of no arguments, so it reads none). '+'
    // keeps the arguments in their order, ':' makes a missing value answer ':' instead of a
    // message of getopt's own; no short options are known.
    const char* const shortOptions = "+:";
    opterr = 0;
    optind = 0;
    getopt_long(1, argv.data(), shortOptions, table.data(), nullptr);
    int next = 1;
    while (next < count) {
        const std::string& word = words[static_cast<std::size_t>(next)];
        ArgumentVerdict verdict;
        if (!word.starts_with("--")) {
            // Other words are taken here, so that getopt reads no "-abc" as short options.
            ++next;
            verdict = handlers.word(word);
        } else {
            // Only the whole name counts: getopt would take "--head" for "--headless".
            const std::string name = word.substr(0, word.find('='));
            std::size_t index = 0;
            while (index < options.size() && options[index].name != name) {
                ++index;
            }
            if (index == options.size()) {
                return unknownOption(word);
            }
            optind = next;
            const int found = getopt_long(count, argv.data(), shortOptions, table.data(), nullptr);
            next = optind;
            if (found == '?') {
                return unknownOption(word);
            }
            const std::string value = found == ':' || optarg == nullptr ? "" : optarg;
            if (options[index].value == OptionValue::required && value.empty()) {
                return name + " needs a value";
            }
            verdict = handlers.option(name, value);
        }
        if (!verdict.fault.empty()) {
            return verdict.fault;
        }
        if (verdict.next == ArgumentVerdict::Next::stop) {
            break;
        }
    }
    return std::nullopt;
}
