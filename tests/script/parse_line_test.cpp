/*
 * Gives parseLine one line at a time and compares the command it makes, written out by describe,
 * with the text expected in a table. The rows follow the path of a line: first whether it is blank
 * or a comment, then which keyword its first word selects, then what that command makes of its
 * argument. No script or stage takes part, so a failing row points at the parsing of a single
 * line.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "case_name.h"
#include "command_description.h"
#include "script/line_parser.h"
#include "temp_novel.h"

namespace {

struct LineCase {
    const char* name;
    std::string_view line;
    // What describe answers. The raw strings hold \r and \t as a backslash and a letter, as
    // describe writes low bytes; the byte-order mark rows are ordinary literals because those
    // bytes come through unchanged.
    const char* command;
};

// A word selects a keyword that begins with it, so "te" is text and "texts" nothing. One separator
// is consumed after the word: "  # note" is an empty word, which selects text, with " # note" as
// argument. A word alone is its own argument, so "bgload" names the file "bgload". Later tokens
// are split at spaces, not tabs: "setimg a.png\t10 20" has the name "a.png\t10", x 20 and no y,
// which gives 0. Text markers must match exactly, so "~" followed by a CR is plain text.
const LineCase lineCases[] = {
    // keywords and the words that select them
    {"text word", "text Hello there.", R"(Text "Hello there." waits)"},
    {"t selects text", "t Hi", R"(Text "Hi" waits)"},
    {"te selects text", "te Hi", R"(Text "Hi" waits)"},
    {"tex selects text", "tex Hi", R"(Text "Hi" waits)"},
    {"c selects cleartext", "c", "ClearText"},
    {"cleartext", "cleartext", "ClearText"},
    {"cleartext argument ignored", "cleartext all of it", "ClearText"},
    {"cleartext then CR", "cleartext\r", "ClearText"},
    {"b selects bgload", "b room.png", R"(BgLoad "room.png")"},
    {"bgload", "bgload room.png", R"(BgLoad "room.png")"},
    {"s selects setimg", "s girl.png 1 2", R"(SetImg "girl.png" 1 2)"},
    {"setimg", "setimg girl.png 120 16", R"(SetImg "girl.png" 120 16)"},
    {"longer word selects nothing", "texts Hi", R"(Unrecognized "texts Hi")"},
    {"upper case selects nothing", "Text Hi", R"(Unrecognized "Text Hi")"},
    {"unknown word keeps whole line", "jump 3", R"(Unrecognized "jump 3")"},
    {"unknown word alone", "jump", R"(Unrecognized "jump")"},
    {"byte-order mark joins the word", "\xEF\xBB\xBFtext hi", "Unrecognized \"\xEF\xBB\xBFtext hi\""},

    // blank and comment lines
    {"empty line", "", "NoOp"},
    {"comment", "# note", "NoOp"},
    {"comment without blank", "#note", "NoOp"},
    {"blank before # is text", "  # note", R"(Text " # note" waits)"},
    {"tab before # is text", "\t# note", R"(Text "# note" waits)"},
    {"lone CR is empty waiting text", "\r", R"(Text "" waits)"},
    {"lone space is empty waiting text", " ", R"(Text "" waits)"},

    // word and argument
    {"only the word text", "text", R"(Text "text" waits)"},
    {"only t", "t", R"(Text "t" waits)"},
    {"tab separates", "text\tHi", R"(Text "Hi" waits)"},
    {"CR separates", "text\rHi", R"(Text "Hi" waits)"},
    {"one separator consumed", "text   Hi  ", R"(Text "  Hi  " waits)"},
    {"trailing CR kept in text", "text Hi\r", R"(Text "Hi\r" waits)"},

    // text markers
    {"tilde goes on empty", "text ~", R"(Text "" goes on)"},
    {"bang waits empty", "text !", R"(Text "" waits)"},
    {"at goes on", "text @Good morning!", R"(Text "Good morning!" goes on)"},
    {"lone at goes on empty", "text @", R"(Text "" goes on)"},
    {"space tilde is plain text", "text  ~", R"(Text " ~" waits)"},
    {"tilde with CR is plain text", "text ~\r", R"(Text "~\r" waits)"},
    {"tilde then more is plain text", "text ~x", R"(Text "~x" waits)"},
    {"at keeps the rest unchanged", "text @@ ~", R"(Text "@ ~" goes on)"},
    {"empty argument waits", "text ", R"(Text "" waits)"},

    // bgload file names
    {"bgload alone", "bgload", R"(BgLoad "bgload")"},
    {"bgload one space", "bgload ", R"(BgLoad "")"},
    {"bgload only spaces", "bgload   ", R"(BgLoad "  ")"},
    {"bgload CR stays in name", "bgload room.png\r", R"(BgLoad "room.png\r")"},
    {"bgload leading spaces skipped", "bgload   room.png", R"(BgLoad "room.png")"},
    {"bgload second token ignored", "bgload room.png other.png", R"(BgLoad "room.png")"},
    {"bgload tab inside name", "bgload\troom.png\tx", R"(BgLoad "room.png\tx")"},

    // setimg tokens and numbers
    {"setimg alone", "setimg", R"(SetImg "setimg" 0 0)"},
    {"setimg one space", "setimg ", R"(SetImg "" 0 0)"},
    {"setimg name only", "setimg a.png", R"(SetImg "a.png" 0 0)"},
    {"setimg missing y", "setimg a.png 10", R"(SetImg "a.png" 10 0)"},
    {"setimg non-number y", "setimg a.png -5 abc", R"(SetImg "a.png" -5 0)"},
    {"setimg fourth token ignored", "setimg a.png 1 2 3", R"(SetImg "a.png" 1 2)"},
    {"setimg runs of spaces", "setimg   a.png    7   8  ", R"(SetImg "a.png" 7 8)"},
    {"setimg tab joins name and x", "setimg a.png\t10 20", R"(SetImg "a.png\t10" 20 0)"},
    {"setimg digits up to other byte", "setimg a.png 12px 3.9", R"(SetImg "a.png" 12 3)"},
    {"setimg plus sign", "setimg a.png +4 -0", R"(SetImg "a.png" 4 0)"},
    {"setimg white space inside token", "setimg a.png \t5 \v6", R"(SetImg "a.png" 5 6)"},
    {"setimg trailing CR after y", "setimg a.png 1 2\r", R"(SetImg "a.png" 1 2)"},
    {"setimg saturates high", "setimg a.png 99999999999 2147483647",
     R"(SetImg "a.png" 2147483647 2147483647)"},
    {"setimg saturates low", "setimg a.png -99999999999 -2147483648",
     R"(SetImg "a.png" -2147483648 -2147483648)"},
    {"setimg just past the limits", "setimg a.png 2147483648 -2147483649",
     R"(SetImg "a.png" 2147483647 -2147483648)"},
    {"setimg sign without digits", "setimg a.png - +", R"(SetImg "a.png" 0 0)"},
};

class ParseLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ParseLineTest, MakesTheCommandOfTheLine) {
    // The line is parsed by itself, without its line feed. Splitting a file into lines, and
    // cutting them at a NUL, is tested with whole scripts.
    const ScriptCommand command = parseLine(GetParam().line);
    EXPECT_EQ(describe(*command), GetParam().command);
}

// Makes a separate test of every row. GoogleTest requires the names caseName gives them to differ,
// so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Lines, ParseLineTest, testing::ValuesIn(lineCases), caseName<LineCase>);

}  // namespace
