// What the look-ahead and the cache of finished pictures promise, each shown by what the kit's
// calls count: at most eight decodes kept, a decode dropped or stopped ends at once, a page
// turned goes before pages ahead, and the cache keeps within its budget without losing what it
// should hold.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "picture_fixtures.h"
#include "platform/kit.h"
#include "platform/kit_services.h"

// Named, so that its helpers stay apart from those of the other tests built with it.
namespace kit_promises {
namespace {

using namespace fixtures;
using Clock = std::chrono::steady_clock;

// Long enough for a worker to start or finish a small picture; the outcome must not depend on it.
void letTheWorkersRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Pictures whose decode takes long beside a small one's, written once for every case.
struct SlowPictures {
    SlowPictures() {
        write_png(paths[0], rgbGradient(side, side, 1));
        for (std::size_t index = 1; index < paths.size(); ++index) {
            std::filesystem::copy_file(paths[0], paths[index]);
        }
        const Clock::time_point start = Clock::now();
        EXPECT_NE(load_image(paths[0], 0, pixel_format_5650), nullptr);
        decodeTime = Clock::now() - start;
    }

    static constexpr int side = 4000;
    const std::array<std::string, 7> paths = {
        temp_path("slow_1.png"), temp_path("slow_2.png"), temp_path("slow_3.png"), temp_path("slow_4.png"),
        temp_path("slow_5.png"), temp_path("slow_6.png"), temp_path("slow_7.png")};
    // Of one on the program's thread, with nothing decoded ahead: the reference for how soon a
    // decode that is no longer wanted must end.
    Clock::duration decodeTime{};
};

const SlowPictures& slowPictures() {
    static const SlowPictures pictures;
    return pictures;
}

std::string smallPicture(const std::string& name, int seed) {
    const std::string path = temp_path(name);
    write_png(path, rgbGradient(64, 64, seed));
    return path;
}

KitSettings withWorkers(int workers) {
    KitSettings settings = desktop_kit_settings();
    settings.decode_workers = workers;
    return settings;
}

// Whether a decode finished ahead within half the time one slow decode takes: it cannot, while
// the only worker is still busy with a slow picture no longer wanted.
bool aDecodeFinishesSoon() {
    const Clock::time_point deadline = Clock::now() + slowPictures().decodeTime / 2;
    while (lookahead_bytes_kept() == 0) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool decodedAhead(const std::string& path) {
    const LookaheadCount before = lookahead_decodes();
    EXPECT_NE(load_image(path, 0, pixel_format_5650), nullptr) << path;
    return lookahead_decodes().hits - before.hits == 1;
}

void keepsAtMostEightDecodes() {
    const KitServices services(withWorkers(1));
    std::vector<std::string> paths;
    for (int index = 0; index < 10; ++index) {
        paths.push_back(smallPicture("eight_" + std::to_string(index) + ".png", index));
        prefetch_image(paths.back(), pixel_format_5650);
    }
    wait_for_image_lookahead();
    EXPECT_EQ(take_most_decodes_asked_at_once(), image_lookahead_limit);
    EXPECT_FALSE(decodedAhead(paths[1])) << "the second asked for is one too many";
    EXPECT_TRUE(decodedAhead(paths[2]));
}

bool aDroppedDecodeStops() {
    const SlowPictures& slow = slowPictures();
    KitServices services(withWorkers(1));
    prefetch_image(slow.paths[0], pixel_format_5650);
    letTheWorkersRun();
    services.lookahead().enable(false);
    services.lookahead().enable(true);
    prefetch_image(smallPicture("after_dropped.png", 1), pixel_format_5650);
    return aDecodeFinishesSoon();
}

bool theWorkersStopWithTheirServices() {
    const SlowPictures& slow = slowPictures();
    Clock::time_point stopping;
    {
        const KitServices services(withWorkers(1));
        prefetch_image(slow.paths[0], pixel_format_5650);
        letTheWorkersRun();
        stopping = Clock::now();
    }
    return Clock::now() - stopping < slow.decodeTime / 2;
}

// Both workers busy, five slow pictures waiting ahead: the first worker free takes the small
// picture of the page being turned.
bool aPageTurnedGoesBeforePagesAhead() {
    const KitServices services(withWorkers(2));
    const SlowPictures& slow = slowPictures();
    prefetch_image(slow.paths[0], pixel_format_5650);
    prefetch_image(slow.paths[1], pixel_format_5650);
    letTheWorkersRun();
    for (std::size_t index = 2; index < slow.paths.size(); ++index) {
        prefetch_image(slow.paths[index], pixel_format_5650);
    }
    const std::string turned = smallPicture("turned.png", 2);
    prefetch_image(turned, pixel_format_5650, DecodeStart::atOnce);
    const bool slowOneDecodedAhead = decodedAhead(slow.paths[0]);
    letTheWorkersRun();
    return slowOneDecodedAhead && decodedAhead(turned);
}

// A promise that time shows holds when any of three tries shows it: a busy machine can slow a
// try that keeps it, but a try that breaks it cannot finish in time.
std::function<void()> inAnyOfThreeTries(bool (*tryOnce)()) {
    return [tryOnce] {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (tryOnce()) {
                return;
            }
        }
        ADD_FAILURE() << "broken in each of three tries";
    };
}

ScaledSizeFor ownSize() {
    return [](int width, int height) { return ScaledSize{width, height}; };
}

// Whether the finished picture came from the cache.
bool cached(const std::string& path) {
    const int hits = picture_cache_hits();
    ScaledSize source;
    EXPECT_NE(load_scaled_image(path, 0, pixel_format_5650, pixel_format_5650, ownSize(), &source), nullptr);
    return picture_cache_hits() - hits == 1;
}

// Room for two 64 x 64 5:6:5 pictures.
KitSettings cacheForTwo() {
    KitSettings settings = desktop_kit_settings();
    settings.picture_cache_budget = 2 * 64 * 64 * 2;
    return settings;
}

void aPictureLargerThanTheCacheLeavesItAsItWas() {
    const KitServices services(cacheForTwo());
    const std::string first = smallPicture("cache_first.png", 1);
    const std::string second = smallPicture("cache_second.png", 2);
    const std::string large = temp_path("cache_large.png");
    write_png(large, rgbGradient(128, 128, 3));
    cached(first);
    cached(second);
    cached(large);
    EXPECT_FALSE(cached(large));
    EXPECT_TRUE(cached(first));
    EXPECT_TRUE(cached(second));
}

// The copy of a file since rewritten goes as its new copy comes, rather than pushing out another.
void aRewrittenPictureTakesThePlaceOfItsOldCopy() {
    const KitServices services(cacheForTwo());
    const std::string kept = smallPicture("cache_kept.png", 1);
    const std::string rewritten = smallPicture("cache_rewritten.png", 2);
    cached(kept);
    cached(rewritten);
    write_png(rewritten, rgbGradient(64, 64, 3));
    std::filesystem::last_write_time(rewritten,
                                     std::filesystem::last_write_time(rewritten) + std::chrono::seconds(1));
    EXPECT_FALSE(cached(rewritten));
    EXPECT_TRUE(cached(kept));
    EXPECT_TRUE(cached(rewritten));
}

void aSmallerBudgetHoldsAtTheNextLookup() {
    KitServices services(cacheForTwo());
    const std::string older = smallPicture("cache_older.png", 1);
    const std::string newer = smallPicture("cache_newer.png", 2);
    cached(older);
    cached(newer);
    KitSettings forOne = cacheForTwo();
    forOne.picture_cache_budget /= 2;
    services.setSettings(forOne);
    EXPECT_FALSE(cached(older));
}

struct Promise {
    const char* name;
    std::function<void()> holds;
};

const Promise promises[] = {
    {"KeepsAtMostEightDecodes", keepsAtMostEightDecodes},
    {"ADroppedDecodeStops", inAnyOfThreeTries(aDroppedDecodeStops)},
    {"TheWorkersStopWithTheirServices", inAnyOfThreeTries(theWorkersStopWithTheirServices)},
    {"APageTurnedGoesBeforePagesAhead", inAnyOfThreeTries(aPageTurnedGoesBeforePagesAhead)},
    {"APictureLargerThanTheCacheLeavesItAsItWas", aPictureLargerThanTheCacheLeavesItAsItWas},
    {"ARewrittenPictureTakesThePlaceOfItsOldCopy", aRewrittenPictureTakesThePlaceOfItsOldCopy},
    {"ASmallerBudgetHoldsAtTheNextLookup", aSmallerBudgetHoldsAtTheNextLookup},
};

void PrintTo(const Promise& promise, std::ostream* out) {
    *out << promise.name;
}

class KitPromise : public ::testing::TestWithParam<Promise> {};

TEST_P(KitPromise, Holds) {
    GetParam().holds();
}

INSTANTIATE_TEST_SUITE_P(LookaheadAndCache, KitPromise, ::testing::ValuesIn(promises),
                         [](const ::testing::TestParamInfo<Promise>& info) { return info.param.name; });

}  // namespace
}  // namespace kit_promises
