// Reading a generated script of a million lines into a Script, against reading the same file
// and counting its lines with memchr; and the memory the Script holds, against the file's size.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_files.h"
#include "library/novel.h"
#include "script/script.h"

namespace {

constexpr int script_lines = 1'000'000;

std::string generatedScript() {
    static const char* const kinds[] = {
        "text Rain had been falling on Juniper Street since before dawn.\n",
        "text @Mio noticed it when she went to put on her shoes:\n",
        "setimg mio-room.png 200 62\n",
        "bgload room.png\n",
        "# the cafe\n",
        "\n",
        "cleartext\n",
        "text ~\n",
    };
    std::string script;
    // The remainder runs from 0 to 7, one for each entry of kinds, so the two must change
    // together. A million lines make 125,000 full rounds of the eight.
    for (int line = 0; line < script_lines; ++line) {
        script += kinds[line % 8];
    }
    return script;
}

// Only newlines are counted, so a line split between two reads counts once and a last line without
// a newline not at all. If the file cannot be opened, read fails at once and the answer is 0.
std::size_t countLines(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    std::size_t lines = 0;
    ssize_t count = 0;
    while ((count = read(file, buffer.data(), buffer.size())) > 0) {
        const char* at = buffer.data();
        const char* end = at + count;
        // Each search starts one past the last hit. In "a\n\nb" the hits are at 1 and 2, and the
        // search of the remaining byte gives null: 2 lines. After a newline at the very end the
        // search has length 0 and also gives null.
        while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) !=
               nullptr) {
            ++lines;
            ++at;
        }
    }
    close(file);
    return lines;
}

// The bytes malloc has handed out and not yet taken back, in the heap and in mappings of their
// own.
std::size_t heldBytes() {
    const struct mallinfo2 figures = mallinfo2();
    return figures.uordblks + figures.hblkhd;
}

void BM_ScriptLoadMillionLines(benchmark::State& state) {
    const support::TempFolder root;
    const std::filesystem::path folder = bench::makeNovel(root.path(), "long", generatedScript());
    Novel novel(folder.string());
    const std::string path = (folder / "script" / "main.scr").string();

    using Clock = std::chrono::steady_clock;
    double loadSeconds = 0;
    double referenceSeconds = 0;
    std::size_t scriptBytes = 0;
    for (auto _ : state) {
        const std::size_t heldBefore = heldBytes();
        const Clock::time_point start = Clock::now();
        // The lookup of the path by filePath lies between the two clock readings, so it counts as
        // part of the load.
        auto script = std::make_unique<Script>(novel.filePath("script", "main.scr"));
        const Clock::time_point loaded = Clock::now();
        // Read while the script is still alive and after the load's clock has stopped. The largest
        // growth of all iterations is kept.
        scriptBytes = std::max(scriptBytes, heldBytes() - heldBefore);
        // Without DoNotOptimize the unused count could let the compiler drop work that is being
        // timed.
        benchmark::DoNotOptimize(countLines(path));
        const Clock::time_point counted = Clock::now();
        loadSeconds += std::chrono::duration<double>(loaded - start).count();
        referenceSeconds += std::chrono::duration<double>(counted - loaded).count();
        state.SetIterationTime(std::chrono::duration<double>(loaded - start).count());
        // Freed before the next iteration takes its heldBefore, so each one measures a single
        // script.
        script.reset();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["value_ms"] = loadSeconds * 1000 / runs;
    state.counters["reference_ms"] = referenceSeconds * 1000 / runs;
    // Above 1 the load is slower than the count: 300 ms against 100 ms gives 3.
    state.counters["ratio"] = loadSeconds / referenceSeconds;
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    state.counters["held_mb"] = static_cast<double>(scriptBytes) / 1e6;
    state.counters["file_mb"] = fileBytes / 1e6;
    state.counters["memory_ratio"] = static_cast<double>(scriptBytes) / fileBytes;
}

}  // namespace

BENCHMARK(BM_ScriptLoadMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond);
