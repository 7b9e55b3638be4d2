// One novel for each of the checker's rules, each with one mistake, and the one finding each
// gives, as a line of text and as JSON.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "author/check_output.h"
#include "author/finding.h"
#include "checked_novel.h"

namespace {

struct RuleCase {
    const char* name;
    // Files written over the sound novel's: a path in the novel and its bytes. An empty path
    // removes the novel's info.txt; bytes of "-" remove the file.
    std::vector<std::pair<std::string, std::string>> files;
    std::string line;
    std::string json;
};

const std::string tall_text = [] {
    std::string text = "text";
    for (int word = 0; word < 16 * 9; ++word) {
        text += " aaaa";
    }
    return text + "\n";
}();

const RuleCase
    rule_cases[] =
        {
            {"MissingPicture",
             {{"script/main.scr", "bgload nothere.png\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload nothere.png: no such file in background/ "
             "[missing-picture]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "missing-picture", "message": "bgload nothere.png: no such file in background/"})j"},
            {"FolderForAPicture",
             {{"background/bg.png/x", ""}, {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload bg.png: background/bg.png cannot be read (a folder, not "
             "a file) [unreadable-picture]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "unreadable-picture", "message": "bgload bg.png: background/bg.png cannot be read (a folder, not a file)"})j"},
            {"PictureOfAnotherFormat",
             {{"background/bg.png", "GIF89a" + std::string(20, '\0')},
              {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload bg.png: background/bg.png is not a PNG file: its bytes "
             "are a GIF picture; "
             "name it bg.gif [wrong-format]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "wrong-format", "message": "bgload bg.png: background/bg.png is not a PNG file: its bytes are a GIF picture; name it bg.gif"})j"},
            // Bytes the GIF decoder refuses are no GIF picture, however they begin.
            {"PictureBeginningLikeNoFormat",
             {{"background/bg.png", "GIF8xa" + std::string(20, '\0')},
              {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload bg.png: background/bg.png is not a PNG file [wrong-format]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "wrong-format", "message": "bgload bg.png: background/bg.png is not a PNG file"})j"},
            {"PictureOverTheLimits",
             {{"background/big.png", checked::pngHeader(9000, 10)},
              {"script/main.scr", "bgload big.png\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload big.png: background/big.png is 9000 x 10 pixels, over "
             "the picture limits "
             "[picture-limits]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "picture-limits", "message": "bgload big.png: background/big.png is 9000 x 10 pixels, over the picture limits"})j"},
            {"PictureOutsideTheNovel",
             {{"script/main.scr", "text Hi\nsetimg ../../x.png 0 0\n"}},
             "N/script/main.scr:2: error: setimg ../../x.png: the name leads outside the novel's folder, "
             "so the player "
             "refuses it [outside-novel]",
             R"j({"file": "N/script/main.scr", "line": 2, "severity": "error", "rule": "outside-novel", "message": "setimg ../../x.png: the name leads outside the novel's folder, so the player refuses it"})j"},
            {"JpegExtension",
             {{"background/sky.jpeg", "\xFF\xD8\xFF"}, {"script/main.scr", "bgload sky.jpeg\ntext Hi\n"}},
             "N/script/main.scr:1: error: bgload sky.jpeg: background/sky.jpeg is no picture the player "
             "decodes: it reads "
             ".png, .jpg and .gif files only; name it sky.jpg [extension]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "error", "rule": "extension", "message": "bgload sky.jpeg: background/sky.jpeg is no picture the player decodes: it reads .png, .jpg and .gif files only; name it sky.jpg"})j"},
            {"MissingScript",
             {{"script/main.scr", "-"}},
             "N/script/main.scr: error: no main.scr in script/: the novel shows a black screen [script]",
             R"j({"file": "N/script/main.scr", "line": 0, "severity": "error", "rule": "script", "message": "no main.scr in script/: the novel shows a black screen"})j"},
            {"EmptyScript",
             {{"script/main.scr", "# nothing yet\n\n"}},
             "N/script/main.scr: error: main.scr is empty: the novel shows a black screen [script]",
             R"j({"file": "N/script/main.scr", "line": 0, "severity": "error", "rule": "script", "message": "main.scr is empty: the novel shows a black screen"})j"},
            {"NoTitle",
             {{"info.txt", "author=Me\ntitle = Spaced\n"}},
             "N/info.txt:2: error: no title line: the list shows no name for this novel; write the key "
             "as title= with "
             "nothing around it [title]",
             R"j({"file": "N/info.txt", "line": 2, "severity": "error", "rule": "title", "message": "no title line: the list shows no name for this novel; write the key as title= with nothing around it"})j"},
            {"NoInfoFile",
             {{"info.txt", "-"}},
             "N: error: no info.txt: the player does not list this folder as a novel [not-a-novel]",
             R"j({"file": "N", "line": 0, "severity": "error", "rule": "not-a-novel", "message": "no info.txt: the player does not list this folder as a novel"})j"},
            {"UnknownCommand",
             {{"script/main.scr", "text Hi\nbglaod room.png\n"}},
             "N/script/main.scr:2: warning: \"bglaod\" is no command: the player shows the line between "
             "<< and >>; did you "
             "mean \"bgload\"? [unknown-command]",
             R"j({"file": "N/script/main.scr", "line": 2, "severity": "warning", "rule": "unknown-command", "message": "\"bglaod\" is no command: the player shows the line between << and >>; did you mean \"bgload\"?"})j"},
            {"MissingCoordinate",
             {{"foreground/a.png", checked::pngHeader(8, 8)},
              {"script/main.scr", "setimg a.png 10\ntext Hi\n"}},
             "N/script/main.scr:1: warning: setimg a.png: no y position: 0 is used [coordinates]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "coordinates", "message": "setimg a.png: no y position: 0 is used"})j"},
            {"CoordinateThatIsNoNumber",
             {{"foreground/a.png", checked::pngHeader(8, 8)},
              {"script/main.scr", "setimg a.png 10 top\ntext Hi\n"}},
             "N/script/main.scr:1: warning: setimg a.png: the y position \"top\" is no whole number: 0 "
             "is used "
             "[coordinates]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "coordinates", "message": "setimg a.png: the y position \"top\" is no whole number: 0 is used"})j"},
            {"ForegroundOffTheScreen",
             {{"foreground/a.png", checked::pngHeader(8, 8)},
              {"script/main.scr", "setimg a.png 300 0\ntext Hi\n"}},
             "N/script/main.scr:1: warning: setimg a.png: 15 x 12 at 562, 0 on the screen, it lies "
             "wholly off the 480 x 272 "
             "screen [off-screen]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "off-screen", "message": "setimg a.png: 15 x 12 at 562, 0 on the screen, it lies wholly off the 480 x 272 screen"})j"},
            {"WordWiderThanTheScreen",
             {{"script/main.scr", "text " + std::string(50, 'a') + "\n"}},
             "N/script/main.scr:1: warning: the word \"aaaaaaaaaaaaaaaaaaaaaaaa...\" is 500 pixels wide: "
             "it runs 30 pixels "
             "off the right edge of the screen [long-word]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "long-word", "message": "the word \"aaaaaaaaaaaaaaaaaaaaaaaa...\" is 500 pixels wide: it runs 30 pixels off the right edge of the screen"})j"},
            {"PageTallerThanTheScreen",
             {{"script/main.scr", tall_text}},
             "N/script/main.scr:1: warning: the text of page 1 is 259 pixels tall and the screen shows "
             "251: its first line "
             "scrolls away before the reader sees it [tall-page]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "tall-page", "message": "the text of page 1 is 259 pixels tall and the screen shows 251: its first line scrolls away before the reader sees it"})j"},
            {"TitleWiderThanTheList",
             {{"info.txt", "title=" + std::string(40, 'T') + "\n"}},
             "N/info.txt:1: warning: the title is 400 pixels wide: it runs 40 pixels off the right edge "
             "of the selection "
             "screen [long-title]",
             R"j({"file": "N/info.txt", "line": 1, "severity": "warning", "rule": "long-title", "message": "the title is 400 pixels wide: it runs 40 pixels off the right edge of the selection screen"})j"},
            {"NoThumbnail",
             {{"thumbnail.png", "-"}},
             "N: warning: no thumbnail.png: the list shows a black box in its place [thumbnail]",
             R"j({"file": "N", "line": 0, "severity": "warning", "rule": "thumbnail", "message": "no thumbnail.png: the list shows a black box in its place"})j"},
            {"ThumbnailOfAnotherSize",
             {{"thumbnail.png", checked::pngHeader(64, 48)}},
             "N/thumbnail.png: warning: the thumbnail is 64 x 48 pixels; the list leaves a 100 x 75 box "
             "for it and draws it "
             "at its own size [thumbnail]",
             R"j({"file": "N/thumbnail.png", "line": 0, "severity": "warning", "rule": "thumbnail", "message": "the thumbnail is 64 x 48 pixels; the list leaves a 100 x 75 box for it and draws it at its own size"})j"},
            {"ThumbnailThatIsNoPng",
             {{"thumbnail.png", "GIF89a" + std::string(20, '\0')}},
             "N/thumbnail.png: warning: the thumbnail is not a PNG file: the list shows a black box in "
             "its place "
             "[thumbnail]",
             R"j({"file": "N/thumbnail.png", "line": 0, "severity": "warning", "rule": "thumbnail", "message": "the thumbnail is not a PNG file: the list shows a black box in its place"})j"},
            {"NameInAnotherCase",
             {{"background/room.png", checked::pngHeader(480, 272)},
              {"script/main.scr", "bgload Room.png\ntext Hi\n"}},
             "N/script/main.scr:1: warning: bgload Room.png: no such file in background/ (room.png "
             "differs only in case) "
             "[case]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "case", "message": "bgload Room.png: no such file in background/ (room.png differs only in case)"})j"},
            {"NamesDifferingOnlyInCase",
             {{"foreground/a.png", checked::pngHeader(8, 8)},
              {"foreground/A.png", checked::pngHeader(8, 8)},
              {"script/main.scr", "setimg a.png 0 0\nsetimg A.png 0 0\ntext Hi\n"}},
             "N/foreground: warning: A.png and a.png differ only in case: the memory card cannot hold "
             "them side by side "
             "[case-clash]",
             R"j({"file": "N/foreground", "line": 0, "severity": "warning", "rule": "case-clash", "message": "A.png and a.png differ only in case: the memory card cannot hold them side by side"})j"},
            {"CharactersBeyondLatin",
             {{"script/main.scr", "text \xE3\x81\x82\xE3\x81\x84 \xE3\x81\x86\xE3\x81\x82 caf\xC3\xA9\n"}},
             "N/script/main.scr:1: warning: the text has 4 characters that the handheld's Latin system "
             "fonts lack, and it "
             "draws none of them: \xE3\x81\x82, \xE3\x81\x84, \xE3\x81\x86 [latin]",
             "{\"file\": \"N/script/main.scr\", \"line\": 1, \"severity\": \"warning\", \"rule\": "
             "\"latin\", \"message\": "
             "\"the text has 4 characters that the handheld's Latin system fonts lack, and it draws none "
             "of them: "
             "\xE3\x81\x82, \xE3\x81\x84, \xE3\x81\x86\"}"},
            {"TextThatIsNoUtf8",
             {{"script/main.scr", "text caf\xE9\n"}},
             "N/script/main.scr:1: warning: the text is not valid UTF-8 from byte 4: the player shows "
             "0xE9 and every other "
             "such byte as a Latin-1 character [utf8]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "utf8", "message": "the text is not valid UTF-8 from byte 4: the player shows 0xE9 and every other such byte as a Latin-1 character"})j"},
            {"WindowsLineEnds",
             {{"script/main.scr", "text Hi\r\n"}},
             "N/script/main.scr:1: warning: the script has Windows line ends (CR LF): the player keeps "
             "the CR as the last "
             "byte of each line, in picture names and texts too; save it with Unix line ends (LF) "
             "[line-ends]",
             R"j({"file": "N/script/main.scr", "line": 1, "severity": "warning", "rule": "line-ends", "message": "the script has Windows line ends (CR LF): the player keeps the CR as the last byte of each line, in picture names and texts too; save it with Unix line ends (LF)"})j"},
            {"InfoWithWindowsLineEnds",
             {{"info.txt", "title=Sound\r\n"}},
             "N/info.txt:1: warning: info.txt has Windows line ends (CR LF): the CR stays part of the "
             "title; save it with "
             "Unix line ends (LF) [line-ends]",
             R"j({"file": "N/info.txt", "line": 1, "severity": "warning", "rule": "line-ends", "message": "info.txt has Windows line ends (CR LF): the CR stays part of the title; save it with Unix line ends (LF)"})j"},
            {"EmptyTitleAfterARealOne",
             {{"info.txt", "title=Real title\ntitle\n"}},
             "N/info.txt:2: error: the title is empty: the list shows no name for this novel [title]",
             R"j({"file": "N/info.txt", "line": 2, "severity": "error", "rule": "title", "message": "the title is empty: the list shows no name for this novel"})j"},
            {"UnusedPicture",
             {{"background/old.png", checked::pngHeader(480, 272)}},
             "N/background/old.png: note: no command uses this picture [unused]",
             R"j({"file": "N/background/old.png", "line": 0, "severity": "note", "rule": "unused", "message": "no command uses this picture"})j"},
};

// Failures name the case rather than dump its bytes.
[[maybe_unused]] void PrintTo(const RuleCase& rule, std::ostream* out) {
    *out << rule.name;
}

class CheckRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CheckRule, GivesExactlyItsFindingInTextAndJson) {
    const RuleCase& rule = GetParam();
    checked::NovelsFolder novels;
    novels.writeSoundNovel(rule.name);
    for (const auto& [relative, bytes] : rule.files) {
        if (bytes == "-") {
            std::filesystem::remove(std::filesystem::path(novels.novel(rule.name)) / relative);
        } else {
            novels.write(rule.name, relative, bytes);
        }
    }
    const std::string folder = novels.novel(rule.name);
    const std::vector<Finding> findings =
        checked::withFolderAsN(allFindings({checked::Checker().check(folder)}), folder);
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "no finding" : findingsJson(findings));
    EXPECT_EQ(findingLine(findings.front()), rule.line);
    EXPECT_EQ(findingsJson(findings), "[\n  " + rule.json + "\n]");
}

INSTANTIATE_TEST_SUITE_P(, CheckRule, ::testing::ValuesIn(rule_cases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

TEST(SoundNovel, GivesNoFinding) {
    checked::NovelsFolder novels;
    novels.writeSoundNovel("Sound");
    EXPECT_EQ(findingsJson(checked::Checker().check(novels.novel("Sound")).findings), "[]");
}

}  // namespace
