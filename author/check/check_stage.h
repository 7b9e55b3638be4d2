#pragma once
// The stage a novel's commands act on while it is checked: nothing is drawn, but every text is
// laid out as the text box lays it out, every picture is probed from its header and sized as
// the play screen sizes it, and the handheld's memory follows each command.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "author/check/picture_probe.h"
#include "author/novel_report.h"
#include "platform/handheld_model.h"
#include "script/stage.h"

class Command;

class CheckStage : public Stage {
public:
    CheckStage(NovelReport& report, const CheckSettings& settings, HandheldMemory& memory);

    // The command about to execute, its line number and its line as the script holds it.
    void beginCommand(const Command& command, int line, std::string_view text);
    // Ends the page at the current command: its figures, and a finding if its text is taller
    // than the screen.
    void endPage();

    void addText(std::string_view text, LineKind kind) override;
    void addTextLine(std::string_view text, LineKind kind) override;
    void loadBackground(std::string_view fileName) override;
    Image* addForeground(std::string_view fileName, int32_t x, int32_t y) override;
    void clearForegrounds() override;
    PictureFactors pictureFactors() const override { return factors; }

    // Every picture file the commands name, by the path the player opens, whether it gives a
    // picture or not.
    const std::set<std::string>& picturesUsed() const { return used; }

private:
    // A finding at the current line, pointing at its byte column (from 1).
    void add(Severity severity, const std::string& rule, const std::string& message, int column = 1,
             std::string fix = {});
    // The column of part, a view into the current line.
    int columnOf(std::string_view part) const;
    // The line's own form: indentation, a command without its argument, words the command ignores.
    void checkLineForm();
    void checkIndentedLine();
    // Words after the command's first `arguments` tokens of its argument, which it ignores.
    void checkExtraArguments(std::string_view argument, std::size_t arguments);
    // Found by a name's view, without making a string of it at every command.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using Probes = std::unordered_map<std::string, PictureProbe, NameHash, std::equal_to<>>;
    // The probe of a picture of the subfolder, made once for each name.
    const PictureProbe& probe(Probes& probes, std::string_view subfolder, std::string_view fileName);
    // Reports what keeps the picture from showing; true when the player will show it.
    bool reportPicture(const PictureProbe& picture, std::string_view keyword, std::string_view fileName);
    // "did you mean "station.png"?" for the picture of the subfolder ("background/") nearest
    // to a missing name; empty where none is near.
    std::string nearestName(const std::string& subfolder, std::string_view fileName) const;
    void reportLoad(const PictureLoad& load, std::string_view command, std::string_view memory,
                    std::string_view beside);
    void checkPosition(std::string_view fileName);
    void checkCharacters(std::string_view text);
    void checkLongWords(const std::vector<std::string>& lines);
    void notePeaks();
    // Notes the command just ended if it is the page's heaviest on the handheld's clock.
    void noteCommandWork();
    // The findings of a page whose commands the handheld takes too long for.
    void checkPageTime(PageFigures& page);

    NovelReport& report;
    const CheckSettings& settings;
    HandheldMemory& memory;
    PictureFactors factors;
    Probes backgrounds;
    Probes foregrounds;
    std::set<std::string> used;

    const Command* command = nullptr;
    int line = 0;
    std::string_view lineText;
    // The line is a bgload or setimg without a name, already reported: its picture is not probed.
    bool noFileName = false;

    // The page being played: its first line, the lines its text added, its peaks' lines.
    int pageFirstLine = 1;
    bool pageHasCommand = false;
    std::vector<LineKind> pageLines;
    MemoryFigures pagePeak;
    int mainPeakLine = 0;
    int videoPeakLine = 0;
    // Its work on the handheld, its heaviest command's line and instructions, the instructions
    // when the current command began, and the text bytes of the page before.
    HandheldWork pageWork;
    int heaviestLine = 0;
    double heaviestInstructions = -1;
    double commandStartInstructions = 0;
    uint64_t textBytesBefore = 0;
};
