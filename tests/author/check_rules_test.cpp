// One novel for each of the checker's rules, each with one mistake, and the one finding each
// gives, as a line of text and as JSON.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "author/check/check_output.h"
#include "author/finding.h"
#include "checked_novel.h"

namespace {

// One mistake laid over a sound novel. The sound novel gives no finding, so whatever is reported
// comes from these files. The name serves twice, as the novel's folder and as the end of the
// test's name, so it must be unique in the table and hold letters, digits and underscores only.
struct RuleCase {
    const char* name;
    // Files written over the sound novel's: a path in the novel and its bytes. An empty path
    // removes the novel's info.txt; bytes of "-" remove the file.
    std::vector<std::pair<std::string, std::string>> files;
    // The expected text line: the path with the novel's folder written as N, the position, the
    // severity, the message and the rule in brackets. A finding about a whole file or folder has
    // no position here, as in "N: error: no info.txt". A fix, where there is one, follows the
    // message after a semicolon.
    std::string line;
    std::string json;
};

// Built by a lambda that is called at once, so the result can be const. It has to stand before the
// table: objects in one file are initialised from top to bottom, and a row copies this string
// while the table is being built.
const std::string tall_text = [] {
    std::string text = "text";
    // Makes 16 * 9 = 144 words. They have to be short as well as many: at 10 pixels a letter
    // "aaaa" is 40 pixels wide, so the long-word rule stays silent and tall-page is the single
    // finding. The expected height is 259 pixels against the 251 that the screen shows, just 8 too
    // many, so a change to the row height or the wrapping can move this case below the limit.
    for (int word = 0; word < 16 * 9; ++word) {
        text += " aaaa";
    }
    // The line end comes after the loop, so all the words belong to one text command and to page
    // 1.
    return text + "\n";
}();

// Columns count from 1 and point at the faulty argument: in "bgload nothere.png" the name starts
// at 8. A missing argument is placed just past the end, so "setimg a.png 10", 15 characters long,
// gives 16. Faults of the whole line, such as off-screen, stand at column 1. The raw strings use
// the delimiter j because some messages end in a bracket and a quote, as in "not a file)", which
// would close a plain raw string. Strings with zero bytes are built with std::string(20, '\0'),
// since a literal would be cut at the first zero.
const RuleCase rule_cases[] =
    {
        {"MissingPicture",
         {{"script/main.scr", "bgload nothere.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload nothere.png: no such file in background/ "
         "[missing-picture]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "missing-picture", "message": "bgload nothere.png: no such file in background/", "fix": ""})j"},
        {"FolderForAPicture",
         {{"background/bg.png/x", ""}, {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload bg.png: background/bg.png cannot be read (a folder, "
         "not "
         "a file) [unreadable-picture]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "unreadable-picture", "message": "bgload bg.png: background/bg.png cannot be read (a folder, not a file)", "fix": ""})j"},
        {"PictureOfAnotherFormat",
         {{"background/bg.png", "GIF89a" + std::string(20, '\0')},
          {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload bg.png: background/bg.png is not a PNG file: its "
         "bytes "
         "are a GIF picture; "
         "name it bg.gif [wrong-format]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "wrong-format", "message": "bgload bg.png: background/bg.png is not a PNG file: its bytes are a GIF picture; name it bg.gif", "fix": ""})j"},
        // Bytes the GIF decoder refuses are no GIF picture, however they begin.
        {"PictureBeginningLikeNoFormat",
         {{"background/bg.png", "GIF8xa" + std::string(20, '\0')},
          {"script/main.scr", "bgload bg.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload bg.png: background/bg.png is not a PNG file [wrong-format]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "wrong-format", "message": "bgload bg.png: background/bg.png is not a PNG file", "fix": ""})j"},
        {"PictureOverTheLimits",
         {{"background/big.png", checked::pngHeader(9000, 10)},
          {"script/main.scr", "bgload big.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload big.png: background/big.png is 9000 x 10 pixels, over "
         "the picture limits "
         "[picture-limits]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "picture-limits", "message": "bgload big.png: background/big.png is 9000 x 10 pixels, over the picture limits", "fix": ""})j"},
        {"PictureOutsideTheNovel",
         {{"script/main.scr", "text Hi\nsetimg ../../x.png 0 0\n"}},
         "N/script/main.scr:2:8: error: setimg ../../x.png: the name leads outside the novel's "
         "folder, "
         "so the player "
         "refuses it [outside-novel]",
         R"j({"file": "N/script/main.scr", "line": 2, "column": 8, "severity": "error", "rule": "outside-novel", "message": "setimg ../../x.png: the name leads outside the novel's folder, so the player refuses it", "fix": ""})j"},
        {"JpegExtension",
         {{"background/sky.jpeg", "\xFF\xD8\xFF"}, {"script/main.scr", "bgload sky.jpeg\ntext Hi\n"}},
         "N/script/main.scr:1:8: error: bgload sky.jpeg: background/sky.jpeg is no picture the "
         "player "
         "decodes: it reads "
         ".png, .jpg and .gif files only; name it sky.jpg [extension]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "extension", "message": "bgload sky.jpeg: background/sky.jpeg is no picture the player decodes: it reads .png, .jpg and .gif files only; name it sky.jpg", "fix": ""})j"},
        {"MissingScript",
         {{"script/main.scr", "-"}},
         "N/script/main.scr: error: no main.scr in script/: the novel shows a black screen [script]",
         R"j({"file": "N/script/main.scr", "line": 0, "column": 0, "severity": "error", "rule": "script", "message": "no main.scr in script/: the novel shows a black screen", "fix": ""})j"},
        {"OnlyComments",
         {{"script/main.scr", "# nothing yet\n\n"}},
         "N/script/main.scr: error: main.scr holds only comments and empty lines: the novel shows a "
         "black screen [script]",
         R"j({"file": "N/script/main.scr", "line": 0, "column": 0, "severity": "error", "rule": "script", "message": "main.scr holds only comments and empty lines: the novel shows a black screen", "fix": ""})j"},
        {"NoTitle",
         {{"info.txt", "author=Me\ntitle = Spaced\n"}},
         "N/info.txt:2:1: error: no title line: the list shows no name for this novel; write the key "
         "as title= with "
         "nothing around it [title]",
         R"j({"file": "N/info.txt", "line": 2, "column": 1, "severity": "error", "rule": "title", "message": "no title line: the list shows no name for this novel", "fix": "write the key as title= with nothing around it"})j"},
        {"NoInfoFile",
         {{"info.txt", "-"}},
         "N: error: no info.txt: the player does not list this folder as a novel [not-a-novel]",
         R"j({"file": "N", "line": 0, "column": 0, "severity": "error", "rule": "not-a-novel", "message": "no info.txt: the player does not list this folder as a novel", "fix": ""})j"},
        {"UnknownCommand",
         {{"script/main.scr", "text Hi\nbglaod room.png\n"}},
         "N/script/main.scr:2:1: warning: \"bglaod\" is no command: the player shows the line "
         "between "
         "<< and >>; did you "
         "mean \"bgload\"? [unknown-command]",
         R"j({"file": "N/script/main.scr", "line": 2, "column": 1, "severity": "warning", "rule": "unknown-command", "message": "\"bglaod\" is no command: the player shows the line between << and >>", "fix": "did you mean \"bgload\"?"})j"},
        {"MissingCoordinate",
         {{"foreground/a.png", checked::pngHeader(8, 8)}, {"script/main.scr", "setimg a.png 10\ntext Hi\n"}},
         "N/script/main.scr:1:16: warning: setimg a.png: no y position: 0 is used [coordinates]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 16, "severity": "warning", "rule": "coordinates", "message": "setimg a.png: no y position: 0 is used", "fix": ""})j"},
        {"CoordinateThatIsNoNumber",
         {{"foreground/a.png", checked::pngHeader(8, 8)},
          {"script/main.scr", "setimg a.png 10 top\ntext Hi\n"}},
         "N/script/main.scr:1:17: warning: setimg a.png: the y position \"top\" is no whole number: "
         "0 "
         "is used "
         "[coordinates]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 17, "severity": "warning", "rule": "coordinates", "message": "setimg a.png: the y position \"top\" is no whole number: 0 is used", "fix": ""})j"},
        {"ForegroundOffTheScreen",
         {{"foreground/a.png", checked::pngHeader(8, 8)},
          {"script/main.scr", "setimg a.png 300 0\ntext Hi\n"}},
         "N/script/main.scr:1:1: warning: setimg a.png: 15 x 12 at 562, 0 on the screen, it lies "
         "wholly off the 480 x 272 "
         "screen [off-screen]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "off-screen", "message": "setimg a.png: 15 x 12 at 562, 0 on the screen, it lies wholly off the 480 x 272 screen", "fix": ""})j"},
        {"WordWiderThanTheScreen",
         {{"script/main.scr", "text " + std::string(50, 'a') + "\n"}},
         "N/script/main.scr:1:1: warning: the word \"aaaaaaaaaaaaaaaaaaaaaaaa...\" is 500 pixels "
         "wide: "
         "it runs 30 pixels "
         "off the right edge of the screen [long-word]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "long-word", "message": "the word \"aaaaaaaaaaaaaaaaaaaaaaaa...\" is 500 pixels wide: it runs 30 pixels off the right edge of the screen", "fix": ""})j"},
        {"PageTallerThanTheScreen",
         {{"script/main.scr", tall_text}},
         "N/script/main.scr:1:1: warning: the text of page 1 is 259 pixels tall and the screen shows "
         "251: its first line "
         "scrolls away before the reader sees it [tall-page]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "tall-page", "message": "the text of page 1 is 259 pixels tall and the screen shows 251: its first line scrolls away before the reader sees it", "fix": ""})j"},
        {"TitleWiderThanTheList",
         {{"info.txt", "title=" + std::string(40, 'T') + "\n"}},
         "N/info.txt:1:1: warning: the title is 400 pixels wide: it runs 40 pixels off the right "
         "edge "
         "of the selection "
         "screen [long-title]",
         R"j({"file": "N/info.txt", "line": 1, "column": 1, "severity": "warning", "rule": "long-title", "message": "the title is 400 pixels wide: it runs 40 pixels off the right edge of the selection screen", "fix": ""})j"},
        {"NoThumbnail",
         {{"thumbnail.png", "-"}},
         "N: warning: no thumbnail.png: the list shows a black box in its place [thumbnail]",
         R"j({"file": "N", "line": 0, "column": 0, "severity": "warning", "rule": "thumbnail", "message": "no thumbnail.png: the list shows a black box in its place", "fix": ""})j"},
        {"ThumbnailOfAnotherSize",
         {{"thumbnail.png", checked::pngHeader(64, 48)}},
         "N/thumbnail.png: warning: the thumbnail is 64 x 48 pixels; the list leaves a 100 x 75 box "
         "for it and draws it "
         "at its own size [thumbnail]",
         R"j({"file": "N/thumbnail.png", "line": 0, "column": 0, "severity": "warning", "rule": "thumbnail", "message": "the thumbnail is 64 x 48 pixels; the list leaves a 100 x 75 box for it and draws it at its own size", "fix": ""})j"},
        {"ThumbnailThatIsNoPng",
         {{"thumbnail.png", "GIF89a" + std::string(20, '\0')}},
         "N/thumbnail.png: warning: the thumbnail is not a PNG file: the list shows a black box in "
         "its place "
         "[thumbnail]",
         R"j({"file": "N/thumbnail.png", "line": 0, "column": 0, "severity": "warning", "rule": "thumbnail", "message": "the thumbnail is not a PNG file: the list shows a black box in its place", "fix": ""})j"},
        {"NameInAnotherCase",
         {{"background/room.png", checked::pngHeader(480, 272)},
          {"script/main.scr", "bgload Room.png\ntext Hi\n"}},
         "N/script/main.scr:1:8: warning: bgload Room.png: no such file in background/ (room.png "
         "differs only in case) "
         "[case]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "warning", "rule": "case", "message": "bgload Room.png: no such file in background/ (room.png differs only in case)", "fix": ""})j"},
        {"NamesDifferingOnlyInCase",
         {{"foreground/a.png", checked::pngHeader(8, 8)},
          {"foreground/A.png", checked::pngHeader(8, 8)},
          {"script/main.scr", "setimg a.png 0 0\nsetimg A.png 0 0\ntext Hi\n"}},
         "N/foreground: warning: A.png and a.png differ only in case: the memory card cannot hold "
         "them side by side "
         "[case-clash]",
         R"j({"file": "N/foreground", "line": 0, "column": 0, "severity": "warning", "rule": "case-clash", "message": "A.png and a.png differ only in case: the memory card cannot hold them side by side", "fix": ""})j"},
        {"CharactersBeyondLatin",
         {{"script/main.scr", "text \xE3\x81\x82\xE3\x81\x84 \xE3\x81\x86\xE3\x81\x82 caf\xC3\xA9\n"}},
         "N/script/main.scr:1:1: warning: the text has 4 characters that the handheld's Latin system "
         "fonts lack, and it "
         "draws none of them: \xE3\x81\x82, \xE3\x81\x84, \xE3\x81\x86 [latin]",
         "{\"file\": \"N/script/main.scr\", \"line\": 1, \"column\": 1, \"severity\": \"warning\", "
         "\"rule\": "
         "\"latin\", \"message\": "
         "\"the text has 4 characters that the handheld's Latin system fonts lack, and it draws none "
         "of them: "
         "\xE3\x81\x82, \xE3\x81\x84, \xE3\x81\x86\", \"fix\": \"\"}"},
        {"TextThatIsNoUtf8",
         {{"script/main.scr", "text caf\xE9\n"}},
         "N/script/main.scr:1:1: warning: the text is not valid UTF-8 from byte 4: the player shows "
         "0xE9 and every other "
         "such byte as a Latin-1 character [utf8]",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "utf8", "message": "the text is not valid UTF-8 from byte 4: the player shows 0xE9 and every other such byte as a Latin-1 character", "fix": ""})j"},
        {"WindowsLineEnds",
         {{"script/main.scr", "# a comment\ntext Hi\r\ntext Bye\r\n"}},
         "N/script/main.scr:2:1: warning: the script has Windows line ends (CR LF) on 2 of its 3 "
         "lines: the "
         "player keeps the CR as the last byte of each such line, in picture names and texts too; "
         "save it "
         "with Unix line ends (LF) [line-ends]",
         R"j({"file": "N/script/main.scr", "line": 2, "column": 1, "severity": "warning", "rule": "line-ends", "message": "the script has Windows line ends (CR LF) on 2 of its 3 lines: the player keeps the CR as the last byte of each such line, in picture names and texts too", "fix": "save it with Unix line ends (LF)"})j"},
        {"InfoWithWindowsLineEnds",
         {{"info.txt", "title=Sound\r\n"}},
         "N/info.txt:1:1: warning: info.txt has Windows line ends (CR LF): the CR stays part of the "
         "title; save it with "
         "Unix line ends (LF) [line-ends]",
         R"j({"file": "N/info.txt", "line": 1, "column": 1, "severity": "warning", "rule": "line-ends", "message": "info.txt has Windows line ends (CR LF): the CR stays part of the title; save it with Unix line ends (LF)", "fix": ""})j"},
        {"EmptyTitleAfterARealOne",
         {{"info.txt", "title=Real title\ntitle\n"}},
         "N/info.txt:2:1: error: the title is empty: the list shows no name for this novel [title]",
         R"j({"file": "N/info.txt", "line": 2, "column": 1, "severity": "error", "rule": "title", "message": "the title is empty: the list shows no name for this novel", "fix": ""})j"},
        {"BareText",
         {{"script/main.scr", "text\n"}},
         R"j(N/script/main.scr:1:1: warning: text with no text shows the word "text" as the page's text; write the text after the command: text Hello [bare-text])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "bare-text", "message": "text with no text shows the word \"text\" as the page's text", "fix": "write the text after the command: text Hello"})j"},
        {"BareAbbreviatedText",
         {{"script/main.scr", "t\n"}},
         R"j(N/script/main.scr:1:1: warning: text with no text shows the word "t" as the page's text; write the text after the command: t Hello [bare-text])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "bare-text", "message": "text with no text shows the word \"t\" as the page's text", "fix": "write the text after the command: t Hello"})j"},
        {"IndentedCommand",
         {{"script/main.scr", "  text Hi\n"}},
         R"j(N/script/main.scr:1:1: warning: an indented line is text: the player shows " text Hi" as the page's text; remove the blanks at the start of the line to make it a text command [indented])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "indented", "message": "an indented line is text: the player shows \" text Hi\" as the page's text", "fix": "remove the blanks at the start of the line to make it a text command"})j"},
        {"ExtraArgumentsOfSetimg",
         {{"foreground/a.png", checked::pngHeader(8, 8)},
          {"script/main.scr", "setimg a.png 10 10 extra\ntext Hi\n"}},
         R"j(N/script/main.scr:1:20: warning: extra arguments are ignored: the player does nothing with "extra"; remove them [extra-arguments])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 20, "severity": "warning", "rule": "extra-arguments", "message": "extra arguments are ignored: the player does nothing with \"extra\"", "fix": "remove them"})j"},
        {"ExtraArgumentsOfCleartext",
         {{"script/main.scr", "text Hi\ncleartext now please\n"}},
         R"j(N/script/main.scr:2:11: warning: extra arguments are ignored: the player does nothing with "now please"; remove them [extra-arguments])j",
         R"j({"file": "N/script/main.scr", "line": 2, "column": 11, "severity": "warning", "rule": "extra-arguments", "message": "extra arguments are ignored: the player does nothing with \"now please\"", "fix": "remove them"})j"},
        {"BgloadAlone",
         {{"script/main.scr", "bgload\ntext Hi\n"}},
         R"j(N/script/main.scr:1:1: error: bgload needs a file name: the player looks for a picture named "bgload" and shows nothing; write the picture's name after it: bgload room.png [no-file-name])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "error", "rule": "no-file-name", "message": "bgload needs a file name: the player looks for a picture named \"bgload\" and shows nothing", "fix": "write the picture's name after it: bgload room.png"})j"},
        {"SetimgAlone", {{"script/main.scr", "text Hi\nsetimg \n"}}, R"j(N/script/main.scr:2:1: error: setimg needs a file name: the player looks for a picture named "" and shows nothing; write the picture's name after it: setimg girl.png 0 0 [no-file-name])j", R"j({"file": "N/script/main.scr", "line": 2, "column": 1, "severity": "error", "rule": "no-file-name", "message": "setimg needs a file name: the player looks for a picture named \"\" and shows nothing", "fix": "write the picture's name after it: setimg girl.png 0 0"})j"},
        {"PictureNamedWithoutExtension",
         {{"background/station.png", checked::pngHeader(480, 272)},
          {"script/main.scr", "bgload station\nbgload station.png\ntext Hi\n"}},
         R"j(N/script/main.scr:1:8: error: bgload station: no such file in background/; did you mean "station.png"? [missing-picture])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "missing-picture", "message": "bgload station: no such file in background/", "fix": "did you mean \"station.png\"?"})j"},
        {"PictureNameMistyped",
         {{"foreground/girl.png", checked::pngHeader(8, 8)},
          {"script/main.scr", "setimg gril.png 0 0\nsetimg girl.png 0 0\ntext Hi\n"}},
         R"j(N/script/main.scr:1:8: error: setimg gril.png: no such file in foreground/; did you mean "girl.png"? [missing-picture])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 8, "severity": "error", "rule": "missing-picture", "message": "setimg gril.png: no such file in foreground/", "fix": "did you mean \"girl.png\"?"})j"},
        {"ScriptWithByteOrderMark",
         {{"script/main.scr", "\xEF\xBB\xBFtext Hi\n"}},
         R"j(N/script/main.scr:1:1: warning: the script begins with a byte-order mark, which the player reads as part of the first line's command word; save it as UTF-8 without a byte-order mark [bom])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 1, "severity": "warning", "rule": "bom", "message": "the script begins with a byte-order mark, which the player reads as part of the first line's command word", "fix": "save it as UTF-8 without a byte-order mark"})j"},
        {"InfoWithByteOrderMark",
         {{"info.txt", "\xEF\xBB\xBFtitle=Sound\n"}},
         R"j(N/info.txt:1:1: error: info.txt begins with a byte-order mark, which the player reads as part of the first key, so that line sets nothing; save it as UTF-8 without a byte-order mark [bom])j",
         R"j({"file": "N/info.txt", "line": 1, "column": 1, "severity": "error", "rule": "bom", "message": "info.txt begins with a byte-order mark, which the player reads as part of the first key, so that line sets nothing", "fix": "save it as UTF-8 without a byte-order mark"})j"},
        {"BlankScript",
         {{"script/main.scr", "\n\n"}},
         R"j(N/script/main.scr: error: main.scr is empty: the novel shows a black screen [script])j",
         R"j({"file": "N/script/main.scr", "line": 0, "column": 0, "severity": "error", "rule": "script", "message": "main.scr is empty: the novel shows a black screen", "fix": ""})j"},
        {"CheckCommentOfNoRule",
         {{"script/main.scr", "# check: ignore nope\ntext Hi\n"}},
         R"j(N/script/main.scr:1:17: warning: "nope" is no rule of check: the comment does not leave it out; hanashi check --rules lists the rules [suppression])j",
         R"j({"file": "N/script/main.scr", "line": 1, "column": 17, "severity": "warning", "rule": "suppression", "message": "\"nope\" is no rule of check: the comment does not leave it out", "fix": "hanashi check --rules lists the rules"})j"},
        {"UnusedPicture",
         {{"background/old.png", checked::pngHeader(480, 272)}},
         "N/background/old.png: note: no command uses this picture [unused]",
         R"j({"file": "N/background/old.png", "line": 0, "column": 0, "severity": "note", "rule": "unused", "message": "no command uses this picture", "fix": ""})j"},
};

// Failures name the case rather than dump its bytes.
[[maybe_unused]] void PrintTo(const RuleCase& rule, std::ostream* out) {
    *out << rule.name;
}

// Carries the case through GetParam; the folders are made in the test body, so each case starts
// from its own.
class CheckRule : public ::testing::TestWithParam<RuleCase> {};

// Lays the case's files over a sound novel, checks it once and compares the one finding in both
// output forms. Rows are thus tested from the files on disk to the printed result, and a rule that
// starts to report on another rule's row fails that row too.
TEST_P(CheckRule, GivesExactlyItsFindingInTextAndJson) {
    const RuleCase& rule = GetParam();
    checked::NovelsFolder novels;
    // Has to come before the loop: the case's files replace or remove those written here, and in
    // the other order the sound files would cover the mistake.
    novels.writeSoundNovel(rule.name);
    // Files the case does not name stay as the sound novel has them. UnusedPicture, for example,
    // only adds background/old.png and leaves the script alone, which then does not use that
    // picture.
    for (const auto& [relative, bytes] : rule.files) {
        // The single character "-" is a marker and not content, so no case can write a file that
        // holds just that. An empty string is real content and gives an empty file.
        if (bytes == "-") {
            // Used for the rows about an absent main.scr, info.txt or thumbnail.png. The path is
            // joined by hand because the file is taken away and not written.
            std::filesystem::remove(std::filesystem::path(novels.novel(rule.name)) / relative);
        } else {
            // A path can also make a folder: writing background/bg.png/x turns bg.png into one,
            // which is what FolderForAPicture needs. NamesDifferingOnlyInCase writes a.png and
            // A.png, so it needs a file system that tells case apart; elsewhere the second would
            // replace the first and there would be no clash to find.
            novels.write(rule.name, relative, bytes);
        }
    }
    const std::string folder = novels.novel(rule.name);
    // The novel lies in a folder whose path differs from run to run. Writing it as N, in the
    // findings themselves and before they are formatted, lets both forms be compared with fixed
    // strings.
    const std::vector<Finding> findings =
        checked::withFolderAsN(allFindings({checked::Checker().check(folder)}), folder);
    // Exactly one finding, or the test stops, since front() on an empty list is undefined. On
    // failure the message is the whole list as JSON, or "no finding". This is why rows that
    // suggest a picture also use it in a second command: in "setimg gril.png 0 0" followed by
    // "setimg girl.png 0 0", girl.png would otherwise be in danger of counting as unused.
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "no finding" : findingsJson(findings));
    EXPECT_EQ(findingLine(findings.front()), rule.line);
    // The list is an array with one object on each line, indented by two blanks. The row holds the
    // bare object, so the brackets and line breaks are added here; a change to the array's layout
    // needs a change in this line and not in the table.
    EXPECT_EQ(findingsJson(findings), "[\n  " + rule.json + "\n]");
}

// ValuesIn copies the table's rows into the parameters. The empty prefix and the lambda make names
// such as GivesExactlyItsFindingInTextAndJson/NoTitle, so a single rule can be run with a test
// filter.
INSTANTIATE_TEST_SUITE_P(, CheckRule, ::testing::ValuesIn(rule_cases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The ground the table stands on: if the sound novel itself gave a finding, the rows built on it
// would report two or more and fail together. When many rows fail at once, look at this test
// first.
TEST(SoundNovel, GivesNoFinding) {
    checked::NovelsFolder novels;
    novels.writeSoundNovel("Sound");
    // Reads the report's own findings without writing the folder as N, because an empty list has
    // no paths in it. An empty list is printed as "[]" on one line, without the line breaks that
    // surround the objects of a filled one.
    EXPECT_EQ(findingsJson(checked::Checker().check(novels.novel("Sound")).findings), "[]");
}

}  // namespace
