/*
 * Writes script files into a temporary novel, loads them and compares the resulting commands, as
 * describe writes them, with what is expected. The tests cover how bytes are cut into lines, very
 * large scripts, and the ways a load can fail: a missing file, a folder in its place, no reading
 * rights, too little memory. In the failing cases the outcome is the same, a script that exists
 * but has an empty command list, so a caller has no null to deal with.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_name.h"
#include "command_description.h"
#include "platform/child_probe.h"
#include "script/commands.h"
#include "support/test_rerun.h"
#include "temp_novel.h"

namespace {

// Fetches the commands by index, one at a time, and keeps their descriptions, so no command has to
// outlive its turn of the loop.
std::vector<std::string> describeAll(const Script& script) {
    std::vector<std::string> descriptions;
    const CommandList& commands = script.commandList();
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const ScriptCommand command = commands[index];
        descriptions.push_back(describe(*command));
    }
    return descriptions;
}

using Descriptions = std::vector<std::string>;

// The two files differ in their text, so a load that ignored the given path would be noticed.
TEST(ScriptLoadTest, ReadsTheFileAtItsPathAndStartsAtTheFirstCommandWithoutAStage) {
    TempNovel novel;
    novel.writeScript("text from main\n");
    novel.writeScript("text from other\n", "other.scr");
    const std::unique_ptr<Script> script = novel.loadScript("other.scr");
    EXPECT_EQ(describeAll(*script), Descriptions{R"(Text "from other" waits)"});
    EXPECT_EQ(script->nextIndex(), 0);
}

TEST(ScriptLoadTest, WhatCannotBeReadGivesNoCommands) {
    TempNovel novel;
    EXPECT_TRUE(novel.loadScript("missing.scr")->commandList().empty()) << "missing file";

    // On Linux a folder can be opened for reading and fails only once it is read, which is a
    // different failure from that of a missing file.
    std::filesystem::create_directory(novel.folder / "script" / "folder.scr");
    EXPECT_TRUE(novel.loadScript("folder.scr")->commandList().empty()) << "folder";
}

TEST(ScriptLoadTest, AnUnreadableFileGivesNoCommands) {
    // Root may read a file whatever its permission bits say, so the test runs itself again as an
    // unprivileged user and judges that run instead.
    if (support::runsAsRoot()) {
        const std::optional<support::TestRun> run = support::runTestsAgain(
            "ScriptLoadTest.AnUnreadableFileGivesNoCommands", {}, support::RunAs::unprivilegedUser);
        if (!run) {
            GTEST_SKIP() << "running as root, and cannot run the test again as nobody";
        }
        EXPECT_EQ(run->exitStatus, 0) << run->output;
        // The exit status is also 0 when the test is skipped, so the line that reports it as
        // passed is looked for as well.
        EXPECT_NE(run->output.find("[       OK ] ScriptLoadTest.AnUnreadableFileGivesNoCommands"),
                  std::string::npos)
            << run->output;
        return;
    }
    TempNovel novel;
    novel.writeScript("text locked\n", "locked.scr");
    const std::filesystem::path locked = novel.folder / "script" / "locked.scr";
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // Some rights get past the permission bits even for other users. If the file still opens, the
    // condition under test cannot be set up here.
    if (std::ifstream(locked)) {
        GTEST_SKIP() << "running with rights that read any file";
    }
    EXPECT_TRUE(novel.loadScript("locked.scr")->commandList().empty());
}

TEST(ScriptLoadTest, NoScriptFolderGivesNoCommands) {
    TempNovel novel;
    std::filesystem::remove_all(novel.folder / "script");
    EXPECT_TRUE(novel.loadScript()->commandList().empty());
}

struct FileCase {
    const char* name;
    std::string bytes;
    Descriptions commands;
};

class ScriptFileTest : public testing::TestWithParam<FileCase> {};

TEST_P(ScriptFileTest, MakesOneCommandPerLine) {
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf(GetParam().bytes);
    EXPECT_EQ(describeAll(*script), GetParam().commands);
}

// Rows with a NUL give the length because a string made from a bare literal would stop at that
// byte: "text ab", NUL, "cd", line feed, "text next" and line feed make 7 + 1 + 2 + 1 + 9 + 1 =
// 21. The NUL hides the rest of its own line, and the next line is read as usual. With CR LF
// endings the CR stays in the line, so a seemingly blank line is an empty text that waits, not a
// NoOp.
const FileCase fileCases[] = {
    {"empty file", "", {}},
    {"one line feed is one empty line", "\n", {"NoOp"}},
    {"two line feeds are two empty lines", "\n\n", {"NoOp", "NoOp"}},
    {"last line without line feed", "text a\ntext b", {R"(Text "a" waits)", R"(Text "b" waits)"}},
    {"final line feed adds no line", "text a\ntext b\n", {R"(Text "a" waits)", R"(Text "b" waits)"}},
    {"CR line ends with a blank line",
     "bgload room.png\r\n\r\ncleartext\r\ntext Hi\r\n",
     {R"(BgLoad "room.png\r")", R"(Text "" waits)", "ClearText", R"(Text "Hi\r" waits)"}},
    {"blank and comment lines count", "#a\n\n#b\ntext c\n", {"NoOp", "NoOp", "NoOp", R"(Text "c" waits)"}},
    {"NUL ends what is seen of its line",
     std::string("text ab\0cd\ntext next\n", 21),
     {R"(Text "ab" waits)", R"(Text "next" waits)"}},
    {"NUL at line start makes an empty line", std::string("\0text\n", 6), {"NoOp"}},
    {"NUL cuts an unrecognised line", std::string("jump 3\0 more", 12), {R"(Unrecognized "jump 3")"}},
    {"NUL in the last line without line feed", std::string("text a\0b", 8), {R"(Text "a" waits)"}},
    {"byte-order mark only touches the first line",
     "\xEF\xBB\xBFtext hi\ntext hi\n",
     {"Unrecognized \"\xEF\xBB\xBFtext hi\"", R"(Text "hi" waits)"}},
    {"lone CR is not a line end", "text a\rtext b\n", {R"(Text "a\rtext b" waits)"}},
};

INSTANTIATE_TEST_SUITE_P(Files, ScriptFileTest, testing::ValuesIn(fileCases), caseName<FileCase>);

TEST(ScriptLoadTest, ATenMegabyteLineIsOneCommand) {
    const std::string longText(10 * 1024 * 1024, 'a');
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf("text " + longText + "\nbgload end.png");
    ASSERT_EQ(script->commandList().size(), 2u);
    const ScriptCommand first = script->commandList()[0];
    // The pointer leads into the command held by first, which must stay alive while text is used.
    const auto* text = dynamic_cast<const TextCommand*>(&*first);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, longText);
    const ScriptCommand second = script->commandList()[1];
    EXPECT_EQ(describe(*second), R"(BgLoad "end.png")");
}

// Repeats seven lines in a fixed cycle, so the expected command at any index follows from the
// remainder by 7. A lost, doubled or moved line would shift the cycle and be noticed.
TEST(ScriptLoadTest, AMillionLinesGiveAMillionCommandsInFileOrder) {
    const std::vector<std::string> lines = {
        "text a", "cleartext", "bgload b.png", "setimg c.png 1 2", "jump 3", "# note", ""};
    const std::vector<std::string> expected = {R"(Text "a" waits)",
                                               "ClearText",
                                               R"(BgLoad "b.png")",
                                               R"(SetImg "c.png" 1 2)",
                                               R"(Unrecognized "jump 3")",
                                               "NoOp",
                                               "NoOp"};
    constexpr std::size_t line_count = 1'000'000;
    std::string bytes;
    for (std::size_t index = 0; index < line_count; ++index) {
        bytes += lines[index % lines.size()];
        bytes += '\n';
    }
    TempNovel novel;
    const std::unique_ptr<Script> script = novel.scriptOf(bytes);
    ASSERT_EQ(script->commandList().size(), line_count);
    for (std::size_t index = 0; index < line_count; ++index) {
        const ScriptCommand command = script->commandList()[index];
        // Stops at the first difference, as one lost line could otherwise report a failure for
        // nearly every command after it. The message counts from 1, like lines in an editor.
        ASSERT_EQ(describe(*command), expected[index % expected.size()]) << "command " << index + 1;
    }
}

// With too little memory left for the file or for its commands, the script is one without
// commands, as for a file that cannot be read, and the program goes on.
TEST(ScriptLoadTest, AScriptThatDoesNotFitInMemoryGivesNoCommands) {
    // 24 MiB: enough to read the 8 MiB file of the second case, but neither the 40 MiB file nor
    // the places of the second file's lines, about 4 bytes for each of 8,388,608.
    constexpr std::size_t headroom = 24u << 20;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        // 40 MiB to read whole.
        {"a file larger than the memory left", std::string(40u << 20, 'x')},
        // 8 MiB read, but eight million lines, whose places take 32 MB.
        {"commands larger than the memory left", std::string(8u << 20, '\n')},
    };
    for (const Case& scriptCase : cases) {
        TempNovel novel;
        // Written before the child starts, so that the memory limit weighs on the load and not on
        // making the file.
        novel.writeScript(scriptCase.bytes);
        // The load runs in a child process so that the limit does not touch the test program. The
        // lambda's answer comes back as the status: 0 for no commands, 1 for some.
        const probe::Outcome outcome = probe::run_in_capped_child(
            [&] { return novel.loadScript()->commandList().empty() ? 0 : 1; }, headroom);
        if (outcome.exited && outcome.status == probe::cap_not_enforced) {
            GTEST_SKIP() << "the address space cannot be capped here (under an emulator or a sanitizer)";
        }
        // An allocation failure that nobody catches would abort the child. In that case status
        // holds the signal, not the lambda's answer, so this is checked first.
        ASSERT_TRUE(outcome.exited) << scriptCase.name << ": ended by signal " << outcome.status;
        EXPECT_EQ(outcome.status, 0) << scriptCase.name << ": the script has commands";
    }
}

}  // namespace
