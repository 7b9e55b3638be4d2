/*
 * Checks where the program looks for its data, saves and pictures when the environment names
 * folders, names bad ones or names none. Each test changes the variables of its own process
 * through an EnvironmentGuard, which puts them back at the end. HOME and PATH point into a
 * temporary folder, so the results depend neither on the reader's real home nor on an xdg-user-dir
 * installed on the machine. A fake xdg-user-dir, written as a shell script, plays the answers the
 * pictures folder is chosen from.
 */
#include "app/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/root_folder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts back what they were.
class EnvironmentGuard {
public:
    ~EnvironmentGuard() {
        // Goes backwards because a name may be saved several times. If HOME is set twice, the list
        // holds the original and then the first test value; undoing the newest first leaves the
        // original in place.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            // An absent value means the variable did not exist, which is not the same as an empty
            // one, so it is removed and not set to "".
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }
    void set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        // getenv returns a pointer into the environment, which the setenv or unsetenv below may
        // make invalid, so the old value is copied first.
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

private:
    // In order of the calls to set, with one entry per call even when the name repeats.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// A home folder and a PATH of one folder, in which a test may put its own xdg-user-dir.
class XdgFolders : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(place / "bin");
        // The home folder is only named, not made: the tests compare paths.
        environment.set("HOME", home());
        environment.set("XDG_DATA_HOME", std::nullopt);
        // With just this folder on PATH a test without a fake script finds no xdg-user-dir at all.
        // The fake still runs, since it names /bin/sh in full and uses nothing but what the shell
        // has built in.
        environment.set("PATH", (place / "bin").string());
    }

    std::string home() const { return (place / "home").string(); }
    // An xdg-user-dir that runs the given shell lines.
    void fakeXdgUserDir(const std::string& body) const {
        const fs::path script = place / "bin/xdg-user-dir";
        // The unnamed stream is closed at the end of the statement; a script still open for
        // writing could not be executed.
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        // Gives the owner the right to execute, which a newly written file does not have.
        fs::permissions(script, fs::perms::owner_all);
    }

    // The order of these members matters. place is built from temporary, so it must come after it;
    // environment comes last and is destroyed first, so HOME and PATH are put back while temporary
    // still exists.
    support::TempFolder temporary{"hanashi-xdg"};
    fs::path place = temporary.path();
    EnvironmentGuard environment;
};

TEST_F(XdgFolders, TheDataHomeIsAnAbsoluteXdgDataHomeElseInTheHomeFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    // Unset, empty and relative values lead to the same fallback below HOME; an absolute path is
    // returned as it stands, though no such folder need exist.
    const Case cases[] = {
        {"unset", std::nullopt, home() + "/.local/share"},
        {"empty", "", home() + "/.local/share"},
        {"relative, which the convention ignores", "data", home() + "/.local/share"},
        {"absolute", "/srv/reader/data", "/srv/reader/data"},
    };
    for (const Case& c : cases) {
        environment.set("XDG_DATA_HOME", c.value);
        EXPECT_EQ(dataHome(), c.expected) << c.name;
    }
}

// An installed program keeps its bookmarks in the state folder; any other beside novels/.
TEST_F(XdgFolders, SavesGoToTheStateHomeForAnInstalledProgramOnly) {
    struct Case {
        const char* name;
        std::optional<std::string> value;
        std::string expected;
    };
    const Case cases[] = {
        {"unset", std::nullopt, home() + "/.local/state/hanashi/saves"},
        {"relative, which the convention ignores", "state", home() + "/.local/state/hanashi/saves"},
        {"absolute", "/srv/reader/state", "/srv/reader/state/hanashi/saves"},
    };
    for (const Case& c : cases) {
        // SetUp does not touch XDG_STATE_HOME, so the "unset" row has to remove it here, or a
        // value from the caller's environment would decide the result.
        environment.set("XDG_STATE_HOME", c.value);
        EXPECT_EQ(savesFolderFor(RootKind::readerData), c.expected) << c.name;
        // The plain relative "saves" holds in each row, so XDG_STATE_HOME has no say for these two
        // kinds of root.
        EXPECT_EQ(savesFolderFor(RootKind::programFolder), "saves") << c.name;
        EXPECT_EQ(savesFolderFor(RootKind::given), "saves") << c.name;
    }
}

TEST_F(XdgFolders, WithoutAnAbsoluteHomeThePasswordEntryNamesTheHomeFolder) {
    const passwd* entry = getpwuid(getuid());
    // A user id without a password entry, as in some containers, gives null, and pw_dir is read
    // below.
    ASSERT_NE(entry, nullptr);
    // An unset HOME and an empty one must act alike: both turn to the password entry, and the data
    // home follows from it.
    for (std::optional<std::string> value : {std::optional<std::string>(), std::optional<std::string>("")}) {
        environment.set("HOME", value);
        EXPECT_EQ(homeFolder(), entry->pw_dir);
        EXPECT_EQ(dataHome(), std::string(entry->pw_dir) + "/.local/share");
    }
}

TEST_F(XdgFolders, ThePicturesFolderIsWhatXdgUserDirNamesElseThePicturesOfTheHome) {
    struct Case {
        const char* name;
        std::optional<std::string> script;  // the fake xdg-user-dir's body; none: not on PATH
        std::string expected;
    };
    // xdg-user-dir answers with the home folder itself when no pictures folder is chosen, so that
    // answer means Pictures and not the bare home. The failing script prints a usable path and
    // then exits with 1: the exit status counts, not just the output.
    const Case cases[] = {
        {"a folder of the reader's choice", "echo /srv/reader/Bilder", "/srv/reader/Bilder"},
        {"the home folder: none chosen", "echo \"$HOME\"", home() + "/Pictures"},
        {"a relative answer", "echo Bilder", home() + "/Pictures"},
        {"a failure", "echo /srv/reader/Bilder; exit 1", home() + "/Pictures"},
        {"no xdg-user-dir", std::nullopt, home() + "/Pictures"},
    };
    for (const Case& c : cases) {
        // Clears the script of the row before, or the row without one would still find it.
        // Removing a file that is not there returns false and does no harm in the first row.
        fs::remove(place / "bin/xdg-user-dir");
        if (c.script) {
            fakeXdgUserDir(*c.script);
        }
        EXPECT_EQ(picturesFolder(), c.expected) << c.name;
    }
}

TEST_F(XdgFolders, OnlyTheReadersFolderSendsScreenshotsToThePictures) {
    // The fake gives a usable answer, so the relative "screenshots" for the other two kinds shows
    // that they do not follow it.
    fakeXdgUserDir("echo /srv/reader/Bilder");
    EXPECT_EQ(screenshotFolderFor(RootKind::readerData), "/srv/reader/Bilder/Hanashi");
    EXPECT_EQ(screenshotFolderFor(RootKind::programFolder), "screenshots");
    EXPECT_EQ(screenshotFolderFor(RootKind::given), "screenshots");
}

}  // namespace
