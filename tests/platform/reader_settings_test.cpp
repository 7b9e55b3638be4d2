/*
 * Checks that settings text of key=value lines is either read completely or refused as a whole,
 * and that written settings survive being read again. A table drives the reading test, where an
 * empty expected scale marks a text that must give no settings. The second test passes one set of
 * values through the formatter and then the parser.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/reader_settings.h"

namespace {

// In a refused row the last two fields are fillers that are not compared. There is no column for
// skipAll, whose value is compared in the round trip.
struct ReadCase {
    const char* what;
    std::string text;
    std::optional<int> scale;  // empty: the text is refused
    bool fullscreen;
    int autoReadingTime;
};

TEST(ReaderSettings, ReadsKnownKeysAndRefusesAnythingElse) {
    const ReadCase cases[] = {
        {"nothing gives the defaults", "", 2, false, 50},
        {"every key", "scale=4\nfullscreen=true\nauto_reading_time=0\nskip_all=true\n", 4, true, 0},
        {"comments, blank and CRLF lines", "# mine\r\n\r\nscale=1\r\n", 1, false, 50},
        {"a later line wins", "scale=3\nscale=5\n", 5, false, 50},
        {"a scale of 0", "scale=0\n", std::nullopt, false, 0},
        {"a scale past 16", "scale=17\n", std::nullopt, false, 0},
        {"a number with a tail", "auto_reading_time=50ms\n", std::nullopt, false, 0},
        {"a number too long for an int", "auto_reading_time=99999999999999999999\n", std::nullopt, false, 0},
        {"a flag that is no boolean", "fullscreen=yes\n", std::nullopt, false, 0},
        {"a space around the equals", "scale = 3\n", std::nullopt, false, 0},
        {"an unknown key", "volume=3\n", std::nullopt, false, 0},
    };
    for (const ReadCase& row : cases) {
        SCOPED_TRACE(row.what);
        const std::optional<ReaderSettings> settings = parseReaderSettings(row.text);
        // Has to stop the test on a mismatch, because the block below dereferences the expected
        // scale whenever settings were returned.
        ASSERT_EQ(settings.has_value(), row.scale.has_value());
        if (settings) {
            EXPECT_EQ(settings->scale, *row.scale);
            EXPECT_EQ(settings->fullscreen, row.fullscreen);
            EXPECT_EQ(settings->autoReadingTime, row.autoReadingTime);
        }
    }
}

TEST(ReaderSettings, WrittenSettingsReadBackTheSame) {
    // Scale, fullscreen and time all differ from the defaults 2, false and 50, so a key lost in
    // writing would show.
    const ReaderSettings written{7, true, 120, true};
    const std::optional<ReaderSettings> read = parseReaderSettings(formatReaderSettings(written));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->scale, 7);
    EXPECT_TRUE(read->fullscreen);
    EXPECT_EQ(read->autoReadingTime, 120);
    EXPECT_TRUE(read->skipAll);
}

}  // namespace
