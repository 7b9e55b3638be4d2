#pragma once
// The handheld's clock, a part of its model (platform/handheld_model.h): how long the work of a
// page's commands takes on its 333 MHz CPU. The work is counted in terms of a cost model whose
// instructions per term are fitted to what the MIPS build executes under qemu-mipsel
// (tools/count-mips-instructions --fit writes platform/handheld_clock_figures.h), and
// instructions become time by a factor of cycles per instruction.

#include <cstdint>
#include <string>

// How a picture file is coded, as its decoder reads it.
enum class PictureCoding { png, jpeg, gif };

// The work that the cost model counts, summed over commands.
struct HandheldWork {
    uint64_t commands = 0;
    uint64_t textBytes = 0;
    uint64_t pictures = 0;
    uint64_t pngPixels = 0;
    // The bytes of a PNG's rows as it stores them: 16-bit samples and alpha take more.
    uint64_t pngSampleBytes = 0;
    uint64_t jpegPixels = 0;
    uint64_t gifPixels = 0;
    // Pictures shown at another size than their own: the pixels read and those made.
    uint64_t scaledSourcePixels = 0;
    uint64_t scaledPixels = 0;

    // A picture of width x height, of pixelBits a pixel in its file's rows, shown at
    // shownWidth x shownHeight.
    void addPicture(PictureCoding coding, int width, int height, int pixelBits, int shownWidth,
                    int shownHeight);
};

// The instructions the MIPS build executes for the work, by the fitted figures.
double handheldInstructions(const HandheldWork& work);
// The handheld's seconds for so many instructions of the MIPS build.
double handheldSeconds(double instructions);
// The seconds of the work on the handheld.
double handheldSeconds(const HandheldWork& work);
// The share of the CPU that the frames of a page being read leave to the look-ahead.
double handheldIdleShare();
// The work's terms as a JSON object: {"commands": 12, "text_bytes": 340, ...}.
std::string handheldWorkJson(const HandheldWork& work);

constexpr double handheld_clock_hz = 333e6;
// Our estimate, not a measurement on the handheld: its CPU issues one instruction a cycle in
// order, so a cycle per instruction is the least it can take; loads that wait on its one level of
// 16 KiB caches before main memory, and results used by the next instruction, stall it, which
// we put at half a cycle more for code that streams pixels.
constexpr double handheld_cycles_per_instruction = 1.5;
constexpr double handheld_frame_seconds = 1.0 / 60;
