/*
 * Synthesises the benchmarks' input files and times programs run as child processes. Pictures
 * start in noisyPixels, whose output depends on the size, the alpha flag and the seed, and pass
 * through a JPEG or PNG encoder held by a small owning wrapper. makeTypicalPages builds on
 * makeNovel, picturesOfTypicalPage and writePng to lay out a novel whose script names the pictures
 * it writes. Failures to open a picture file throw, while a run that fails is reported by negative
 * figures, which callers have to test before using them.
 */
#include "bench/bench_files.h"

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace bench {

namespace {

struct FileClose {
    // unique_ptr skips its deleter for a null pointer, so fclose is not reached when fopen failed.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

File openForWriting(const std::filesystem::path& path) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return file;
}

class PngWriter {
public:
    // info is created from png, which works because png is declared first and members are
    // initialised in that order.
    PngWriter()
        : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          info(png_create_info_struct(png)) {}
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    png_structp png;
    png_infop info;
};

class JpegWriter {
public:
    JpegWriter() {
        // The error manager has to be set before jpeg_create_compress, which reports its own
        // failures through it. The encoder keeps the address of errors, so a copied writer would
        // point into the original; hence the deleted copies.
        encoder.err = jpeg_std_error(&errors);
        jpeg_create_compress(&encoder);
    }
    ~JpegWriter() { jpeg_destroy_compress(&encoder); }
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
};

uint8_t clampChannel(double value) {
    // The limits come before the cast because a value outside 0 to 255 would not fit the byte.
    // lround takes halves away from zero, so 127.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

// 1 inside the ellipse that fills the picture, 0 outside, a ramp over the rim.
double figureCover(int x, int y, int width, int height) {
    // Pixel centres are measured in half-widths and half-heights from the middle, so distance is 1
    // on the ellipse's edge whatever the picture's shape. The factor 20 puts the ramp in the outer
    // twentieth: 0.95 gives 1, 0.975 gives 0.5, and 1 or more gives 0.
    const double dx = (x + 0.5 - width / 2.0) / (width / 2.0);
    const double dy = (y + 0.5 - height / 2.0) / (height / 2.0);
    const double distance = std::sqrt(dx * dx + dy * dy);
    return std::fmin(1.0, std::fmax(0.0, (1.0 - distance) * 20.0));
}

}  // namespace

std::vector<uint8_t> noisyPixels(int width, int height, bool withAlpha, uint32_t seed) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * channels);
    // The seed drives both the grain and the phase of the red wave, so pictures with different
    // seeds differ in more than noise. Three grains are drawn per pixel with or without alpha,
    // which keeps the colours the same in both cases.
    std::minstd_rand noise(seed);
    std::uniform_real_distribution<double> grain(-18.0, 18.0);
    uint8_t* pixel = pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, pixel += channels) {
            const double u = static_cast<double>(x) / width;
            const double v = static_cast<double>(y) / height;
            pixel[0] = clampChannel(120 + 90 * std::sin(6.0 * u + seed) + grain(noise));
            pixel[1] = clampChannel(110 + 80 * std::cos(5.0 * v + 2.0 * u) + grain(noise));
            pixel[2] = clampChannel(100 + 70 * std::sin(3.0 * (u + v)) + grain(noise));
            if (withAlpha) {
                pixel[3] = clampChannel(255 * figureCover(x, y, width, height));
            }
        }
    }
    return pixels;
}

void writeJpeg(const std::filesystem::path& path, int width, int height, uint32_t seed) {
    const std::vector<uint8_t> pixels = noisyPixels(width, height, false, seed);
    const File file = openForWriting(path);
    // Declared after file, so the encoder is destroyed before the file it writes to is closed.
    JpegWriter writer;
    jpeg_stdio_dest(&writer.encoder, file.get());
    writer.encoder.image_width = static_cast<JDIMENSION>(width);
    writer.encoder.image_height = static_cast<JDIMENSION>(height);
    writer.encoder.input_components = 3;
    writer.encoder.in_color_space = JCS_RGB;
    jpeg_set_defaults(&writer.encoder);
    jpeg_set_quality(&writer.encoder, 90, TRUE);
    jpeg_start_compress(&writer.encoder, TRUE);
    while (writer.encoder.next_scanline < writer.encoder.image_height) {
        // libjpeg takes rows through a non-const pointer, though compression only reads them.
        // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the
        // next row.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) +
                       static_cast<std::size_t>(writer.encoder.next_scanline) * width * 3;
        jpeg_write_scanlines(&writer.encoder, &row, 1);
    }
    // Writes out what the encoder still buffers and the end marker, so it has to run while file is
    // open.
    jpeg_finish_compress(&writer.encoder);
}

void writePng(const std::filesystem::path& path, int width, int height, bool withAlpha, uint32_t seed,
              PngDepth depth) {
    const std::vector<uint8_t> pixels = noisyPixels(width, height, withAlpha, seed);
    const File file = openForWriting(path);
    PngWriter writer;
    png_init_io(writer.png, file.get());
    const bool sixteenBit = depth == PngDepth::sixteenBit;
    png_set_IHDR(writer.png, writer.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 sixteenBit ? 16 : 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer.png, writer.info);
    const std::size_t samples = static_cast<std::size_t>(width) * (withAlpha ? 4 : 3);
    // A separate generator for the low bytes leaves the high bytes equal to the eight-bit picture
    // of the same seed.
    std::minstd_rand lowNoise(seed);
    std::vector<uint8_t> wideRow(samples * 2);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.data() + samples * y;
        if (!sixteenBit) {
            png_write_row(writer.png, row);
            continue;
        }
        // Big-endian samples, as PNG stores them.
        for (std::size_t index = 0; index < samples; ++index) {
            // The eight-bit sample becomes the high byte: 0x80 with a low byte of 0x3C is stored
            // as 0x803C.
            wideRow[2 * index] = row[index];
            wideRow[2 * index + 1] = static_cast<uint8_t>(lowNoise());
        }
        png_write_row(writer.png, wideRow.data());
    }
    png_write_end(writer.png, writer.info);
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path makeNovel(const std::filesystem::path& root, const std::string& name,
                                const std::string& script) {
    const std::filesystem::path folder = root / "novels" / name;
    // The folders come first, since opening a file for writing does not create its parents.
    std::filesystem::create_directories(folder / "script");
    std::filesystem::create_directories(folder / "background");
    std::filesystem::create_directories(folder / "foreground");
    writeText(folder / "info.txt", "title=" + name + "\n");
    writeText(folder / "script" / "main.scr", script);
    return folder;
}

PagePictures picturesOfTypicalPage(int page) {
    const std::string number = std::to_string(page);
    return {"scene-" + number + ".png", "left-" + number + ".png", "right-" + number + ".png"};
}

std::filesystem::path makeTypicalPages(const std::filesystem::path& root, int pageCount, int distinctPages) {
    std::string script;
    for (int page = 0; page < pageCount; ++page) {
        // Pictures repeat in a cycle: with 7 pages and 2 distinct ones the numbers run 0, 1, 0, 1,
        // 0, 1, 0. distinctPages must be above zero. File names count from 0, the text shown from
        // 1.
        const PagePictures pictures = picturesOfTypicalPage(page % distinctPages);
        script += "bgload " + pictures.background + "\nsetimg " + pictures.left + " 100 40\nsetimg " +
                  pictures.right + " 1000 40\ntext Page " + std::to_string(page + 1) + ".\n";
    }
    const std::filesystem::path novel = makeNovel(root, "pages", script);
    for (int page = 0; page < distinctPages; ++page) {
        const PagePictures pictures = picturesOfTypicalPage(page);
        // Three seeds per page keep every picture different: page 0 takes 1, 2 and 3, page 1 takes
        // 4, 5 and 6.
        const auto seed = static_cast<uint32_t>(3 * page + 1);
        writePng(novel / "background" / pictures.background, 1920, 1080, false, seed, PngDepth::sixteenBit);
        writePng(novel / "foreground" / pictures.left, 800, 1000, true, seed + 1);
        writePng(novel / "foreground" / pictures.right, 800, 1000, true, seed + 2);
    }
    return novel;
}

double runQuietly(const std::vector<std::string>& command) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = support::startQuietly(command);
    int status = 0;
    // The order of the tests matters: a negative child must not reach waitpid, where -1 means any
    // child, and the exit status has meaning only after a normal exit.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The peak that wait4 reports of a child counts the memory of the process it was started from
// before it became the program; GNU time, a small process, starts it and reports its own.
RunFigures measureRun(const std::vector<std::string>& command, const std::filesystem::path& folder) {
    const std::filesystem::path report = folder / "peak.txt";
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report.string()};
    timed.insert(timed.end(), command.begin(), command.end());
    // The time covers GNU time's own start as well as the command's. GNU time passes on the
    // command's exit status, so a failing command is still seen here.
    const double milliseconds = runQuietly(timed);
    if (milliseconds < 0) {
        return {};
    }
    std::ifstream in(report);
    // Stays as it is when the report cannot be opened or is empty, and then divides to -1 MiB, the
    // same mark of failure as RunFigures starts with.
    double kibibytes = -1024;
    in >> kibibytes;
    return {kibibytes / 1024.0, milliseconds};
}

}  // namespace bench
