// The web player in a real browser: a novel published with `hanashi publish`, served on the
// loopback address and read in Debian's Chromium, shows at each stop the very pixels that the
// headless run shows there.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/chromium_browser.h"
#include "e2e/find_on_path.h"
#include "e2e/hanashi_run.h"
#include "e2e/storyboard_e2e.h"
#include "support/read_picture.h"
#include "support/spawn.h"

namespace e2e {
namespace {

// A static web server on the loopback address, serving one folder for as long as it lives. It
// says its port in a file of the test's own, so that nothing it writes later meets a closed pipe.
class LoopbackServer {
public:
    LoopbackServer(const std::string& folder, const std::string& said) {
        const std::optional<std::string> python = findOnPath("python3");
        if (!python) {
            ADD_FAILURE() << "python3 is not installed; tools/install-deps installs it";
            return;
        }
        SpawnRequest request;
        request.file = *python;
        request.words = {*python,  "-u",        "-m",          "http.server", "0",
                         "--bind", "127.0.0.1", "--directory", folder};
        std::ofstream{said};
        request.writingTo = {{STDOUT_FILENO, said}, {STDERR_FILENO, "/dev/null"}};
        child = support::spawnProgram(request);
        // "Serving HTTP on 127.0.0.1 port 40123 (http://127.0.0.1:40123/) ..."
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string text;
        while (text.find(") ...") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            usleep(10000);
            text = fileBytes(said);
        }
        const std::size_t port = text.find(" port ");
        if (port == std::string::npos) {
            ADD_FAILURE() << "python3's web server said: " << text;
            return;
        }
        address = "http://127.0.0.1:" + std::to_string(std::stoi(text.substr(port + 6))) + "/";
    }
    ~LoopbackServer() {
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string address;

private:
    pid_t child = -1;
};

// The web player's files beside the built program, where tools/build-web puts them.
std::string webPlayerFolder() {
    return (std::filesystem::path(HANASHI_BINARY).parent_path() / "web").string();
}

// The canvas as RGB bytes, once the page has shown frames more frames.
constexpr const char* canvas_after_frames = R"((frames) => new Promise((done) => {
  const target = Module.hanashi.shownFrames + frames;
  const poll = () => {
    if (Module.hanashi.shownFrames < target) { requestAnimationFrame(poll); return; }
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 480, 272).data;
    const rgb = [];
    for (let i = 0; i < data.length; i += 4) rgb.push(data[i], data[i + 1], data[i + 2]);
    done(rgb);
  };
  poll();
}))";

std::vector<uint8_t> rgbOf(const Picture& picture) {
    std::vector<uint8_t> rgb;
    for (std::size_t index = 0; index < picture.rgba.size(); index += 4) {
        rgb.insert(rgb.end(), picture.rgba.begin() + index, picture.rgba.begin() + index + 3);
    }
    return rgb;
}

// An input event of the DevTools protocol.
struct Input {
    const char* method;
    nlohmann::json parameters;
};

std::vector<Input> key(const char* code, const char* name) {
    return {{"Input.dispatchKeyEvent", {{"type", "keyDown"}, {"code", code}, {"key", name}}},
            {"Input.dispatchKeyEvent", {{"type", "keyUp"}, {"code", code}, {"key", name}}}};
}

// The middle of the canvas, which fills the 960 x 544 page at twice its size.
std::vector<Input> click(const char* button) {
    const nlohmann::json at = {{"x", 480}, {"y", 272}, {"button", button}, {"clickCount", 1}};
    nlohmann::json pressed = at;
    pressed["type"] = "mousePressed";
    nlohmann::json released = at;
    released["type"] = "mouseReleased";
    return {{"Input.dispatchMouseEvent", pressed}, {"Input.dispatchMouseEvent", released}};
}

std::vector<Input> wheel(int deltaY) {
    return {{"Input.dispatchMouseEvent",
             {{"type", "mouseWheel"}, {"x", 480}, {"y", 272}, {"deltaX", 0}, {"deltaY", deltaY}}}};
}

std::vector<Input> tap(int fingers) {
    nlohmann::json points = nlohmann::json::array();
    for (int finger = 0; finger < fingers; ++finger) {
        points.push_back({{"x", 400 + 100 * finger}, {"y", 272}, {"id", finger}});
    }
    return {{"Input.dispatchTouchEvent", {{"type", "touchStart"}, {"touchPoints", points}}},
            {"Input.dispatchTouchEvent", {{"type", "touchEnd"}, {"touchPoints", nlohmann::json::array()}}}};
}

struct Stop {
    const char* name;
    std::vector<Input> inputs;  // what the reader does in the page before it
    const char* padStep;        // the same in the headless run's pad script
};

// Return and Space are Cross and Escape is Start; a left click and a tap read on, a tap of two
// fingers opens the pause menu, and a notch of the wheel is Down.
const Stop stops[] = {
    {"the list of novels", {}, ""},
    {"the first page", key("Enter", "Enter"), "press cross"},
    {"the second page", key("Space", " "), "press cross"},
    {"the pause menu", key("Escape", "Escape"), "press start"},
    {"Save chosen with the wheel", wheel(100), "press down"},
    {"the page again, the menu closed by a right click", click("right"), "press start"},
    {"the third page, by a left click", click("left"), "press cross"},
    {"the fourth page, by a tap", tap(1), "press cross"},
    {"the pause menu, by a tap of two fingers", tap(2), "press start"},
};

class WebPlayer : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        chromium = chromiumProgram();
        if (!chromium) {
            GTEST_SKIP() << "chromium is not installed; tools/install-deps installs it";
        }
        if (!std::filesystem::exists(webPlayerFolder() + "/hanashi.wasm")) {
            GTEST_SKIP() << "the web player is not built; tools/build-web builds it";
        }
    }

    FixtureRoot root;
    std::optional<std::string> chromium;
};

TEST_P(WebPlayer, ShowsTheHeadlessRunsPixelsAtEveryStop) {
    const std::string novel = copyDemoNovel(root, GetParam());
    const RunResult published = runHanashi({"publish", novel, "--out", root.file("site")});
    ASSERT_EQ(published.exitStatus, 0) << published.out << published.err;

    LoopbackServer server(root.file("site"), root.file("server.txt"));
    ASSERT_FALSE(server.address.empty());
    ChromiumSession browser(*chromium, root.file("profile"));
    ASSERT_TRUE(browser.openPage(server.address + "index.html", 960, 544));
    ASSERT_TRUE(
        browser.evaluate("new Promise((done) => { const poll = () => window.Module && Module.hanashi && "
                         "Module.hanashi.shownFrames > 0 ? done(true) : setTimeout(poll, 10); poll(); })"));

    std::string padScript = "wait 2\n";
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        for (const Input& input : stop.inputs) {
            ASSERT_TRUE(browser.dispatch(input.method, input.parameters));
        }
        if (*stop.padStep != '\0') {
            padScript += std::string(stop.padStep) + "\n";
        }
        const std::optional<nlohmann::json> canvas =
            browser.evaluate("(" + std::string(canvas_after_frames) + ")(10)");
        ASSERT_TRUE(canvas && canvas->is_array());
        const std::string shot = root.file("native.png");
        const RunResult native = runHanashi(
            {"--root", root.path(), "--headless", "--input", "-", "--screenshot", "last:" + shot}, padScript);
        ASSERT_EQ(native.exitStatus, 0) << native.err;
        const std::vector<uint8_t> expected = rgbOf(readPicture(shot));
        const std::vector<uint8_t> shown = canvas->get<std::vector<uint8_t>>();
        ASSERT_EQ(shown.size(), expected.size());
        std::size_t differing = 0;
        for (std::size_t index = 0; index < shown.size(); ++index) {
            differing += shown[index] != expected[index];
        }
        EXPECT_EQ(differing, 0u) << "bytes of the canvas differ from the headless screenshot";
    }
}

// The demo novels' text is Latin; a novel in Chinese, Japanese or Korean differs in a few pixels
// of some glyphs, which FreeType hints apart on the 32-bit WebAssembly build.
INSTANTIATE_TEST_SUITE_P(DemoNovels, WebPlayer,
                         ::testing::Values("01-the-borrowed-umbrella", "02-midnight-letter",
                                           "03-the-lighthouse-keeper"),
                         [](const auto& info) { return "Demo" + std::to_string(info.index + 1); });

}  // namespace
}  // namespace e2e
