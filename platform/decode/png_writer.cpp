/*
 * Turns 5:6:5 pixels into packed 8-bit RGB in memory, then has libpng encode them into the path
 * that a ReplacingFile supplies. The target is replaced as the last step, after both the write and
 * the close have succeeded, so each earlier failure returns with a reason in fault and never
 * reaches the replacement.
 */
#include "platform/decode/png_writer.h"

#include <cerrno>
#include <vector>

#include <png.h>

#include "platform/decode/file_handle.h"
#include "platform/raster/pixel_format.h"
#include "platform/replacing_file.h"

namespace {

// Expects width * height pixels without padding between rows, both sizes positive. Pixel index
// fills bytes index * 3 to index * 3 + 2, so a 2 by 1 picture takes 6 bytes and its second pixel
// bytes 3 to 5.
std::vector<uint8_t> widened_rgb(const uint16_t* pixels, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (std::size_t index = 0; index < rgb.size() / 3; ++index) {
        const uint32_t colour = widen_5650(pixels[index]);
        rgb[index * 3] = static_cast<uint8_t>(colour >> 16);
        rgb[index * 3 + 1] = static_cast<uint8_t>(colour >> 8);
        rgb[index * 3 + 2] = static_cast<uint8_t>(colour);
    }
    return rgb;
}

}  // namespace

bool write_png_file(const std::string& path, const uint16_t* pixels565, int width, int height) {
    std::string fault;
    return write_png_file(path, pixels565, width, height, fault);
}

bool write_png_file(const std::string& path, const uint16_t* pixels565, int width, int height,
                    std::string& fault) {
    // Must come before the sizes are cast to unsigned types, where a negative one would turn into
    // a huge count.
    if (pixels565 == nullptr || width <= 0 || height <= 0) {
        fault = "no picture to write";
        return false;
    }
    const std::vector<uint8_t> rgb = widened_rgb(pixels565, width, height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Written through a file opened here rather than by png_image_write_to_file, which removes
    // the file it names when a write fails.
    ReplacingFile output(path);
    if (!output.ready()) {
        fault = output.fault();
        return false;
    }
    FileHandle file = open_for_writing(output.path());
    if (!file) {
        fault = write_fault_reason(errno);
        return false;
    }
    // Cleared so that a failure that sets no errno is not reported with one left from an earlier
    // call.
    errno = 0;
    // A row stride of 0 tells libpng that the rows are tightly packed, as widened_rgb lays them
    // out.
    const bool written = png_image_write_to_stdio(&image, file.get(), 0, rgb.data(), 0, nullptr) != 0;
    // Saved at once, since freeing the image and closing the file may change errno.
    int error = errno;
    png_image_free(&image);
    // A full disk shows only when the buffered bytes are flushed.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        // A failed close set errno last and its reason is the one reported, even where the write
        // failed too.
        error = closed ? error : errno;
        fault = write_fault_reason(error);
        return false;
    }
    if (!output.replaceTarget()) {
        fault = output.fault();
        return false;
    }
    return true;
}
