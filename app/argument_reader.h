#pragma once
// The one reader of the program's and its subcommands' arguments, through getopt_long: it walks
// the arguments in their order, hands each option and each other word to the command, and stops
// at the first fault, so that every command reports its faults in one wording.

#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class OptionValue { none, required };

// A long option as the command line spells it ("--root") and whether a value follows it, as the
// next argument or after '='.
struct OptionSpelling {
    std::string name;
    OptionValue value = OptionValue::none;
};

// What a command makes of one argument: read on, stop reading (as --help does), or a fault that
// rejects the command line.
struct ArgumentVerdict {
    enum class Next { readOn, stop } next = Next::readOn;
    std::string fault;

    static ArgumentVerdict readOn() { return {}; }
    static ArgumentVerdict stop() { return {Next::stop, ""}; }
    static ArgumentVerdict reject(std::string fault) { return {Next::readOn, std::move(fault)}; }
};

struct ArgumentHandlers {
    // An option of the command's list, by its name; the value is empty for one that takes none.
    std::function<ArgumentVerdict(const std::string& option, const std::string& value)> option;
    // A word that does not begin with "--": an operand, or "-" followed by letters, which the
    // command may take for an operand or refuse.
    std::function<ArgumentVerdict(const std::string& word)> word;
};

// Reads the arguments after the command's name; the first fault, or nothing. The reader's own
// faults are "unknown option 'WORD'" (an option not in the list, also one abbreviated, and "--"
// alone) and "OPTION needs a value" (none follows, or an empty one).
std::optional<std::string> readArguments(const std::vector<std::string>& arguments,
                                         const std::vector<OptionSpelling>& options,
                                         const ArgumentHandlers& handlers);
