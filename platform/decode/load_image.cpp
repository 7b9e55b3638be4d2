#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "platform/byte_size_text.h"
#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_file.h"
#include "platform/decode/png_decoder.h"
#include "platform/decode/shared_pictures.h"
#include "platform/file_reader.h"
#include "platform/file_stamp.h"
#include "platform/kit.h"
#include "platform/kit_services.h"
#include "platform/kit_settings.h"
#include "platform/picture_storage.h"
#include "platform/raster/pixel_format.h"

namespace {

thread_local Refusal last_failure;
std::atomic<uint64_t> decoded_ahead_hits{0};
std::atomic<uint64_t> decoded_ahead_misses{0};
std::atomic<uint64_t> scaled_ahead_hits{0};
std::atomic<uint64_t> scaled_ahead_misses{0};

// A decode on the program's thread stops when the run is ending, so that a signal ends it soon.
DecodeRequest request_for(int format) {
    DecodeRequest request;
    request.format = format;
    request.cancelled = [] { return quit.load(); };
    return request;
}

// Overwrites the last failure on success too, with the refusal the decode brought along, so an old
// reason does not outlive a later good load.
ImageHandle kept(DecodedPicture decoded) {
    last_failure = std::move(decoded.failure);
    return std::move(decoded.image);
}

ImageHandle refused(Refusal failure) {
    last_failure = std::move(failure);
    return nullptr;
}

Refusal no_pixel_format() {
    return {Fault::noPixelFormat, "no such pixel format"};
}

// Why a picture is too large for the memory its location names, read from its header; empty
// where it fits, where that memory has no bound, or where the header tells nothing (the decode
// then says why).
Refusal over_memory_bound(std::string_view path, int location, int format, std::string_view confine) {
    const KitSettings& settings = kit_settings();
    const bool video = memory_place(location) == MemoryPlace::video;
    const uint64_t largest =
        video ? settings.largest_video_memory_picture : settings.largest_main_memory_picture;
    // A bound of 0 means none, and returning here spares opening the file for its header.
    if (largest == 0) {
        return {};
    }
    const PictureSize size = read_picture_file_size(path, confine);
    if (size.failure) {
        return {};
    }
    const uint64_t bytes = picture_bytes(size.width, size.height, format);
    // A picture of exactly the bound still fits.
    if (bytes <= largest) {
        return {};
    }
    return {Fault::overMemoryBound, std::to_string(size.width) + " x " + std::to_string(size.height) +
                                        " pixels need " + byte_size_text(bytes) + " of " +
                                        (video ? "video" : "main") + " memory, more than the " +
                                        byte_size_text(largest) + " a picture may take"};
}

Refusal too_large_to_scale(ScaledSize size) {
    return {Fault::tooLargeToScale,
            "too large to scale to " + std::to_string(size.width) + " x " + std::to_string(size.height)};
}

using ScaleTo = std::function<ScaleTarget(int width, int height)>;

// Whether a decode made ahead serves the call: one made as a scaled copy alone serves only a
// call that wants that very copy, and one whose copy failed is made anew.
bool serves(const DecodedPicture& decoded, const ScaleTo& scale_to) {
    const bool copy_alone = decoded.scaled || decoded.failure.fault == Fault::tooLargeToScale;
    if (!copy_alone) {
        return true;
    }
    if (!scale_to || !decoded.scaled) {
        return false;
    }
    const ScaleTarget wanted = scale_to(decoded.size.width, decoded.size.height);
    return wanted == ScaleTarget{decoded.scaled->width, decoded.scaled->height, decoded.scaled->format};
}

// The picture for the program: the look-ahead's decode, or one made here. With scale_to, the
// decoder may give the copy alone, made as the rows arrive; *ahead tells whether the
// look-ahead's served.
DecodedPicture decode_for_program(std::string_view path, int location, int format, std::string_view confine,
                                  const ScaleTo& scale_to, bool* ahead) {
    *ahead = false;
    if (!is_pixel_format(format)) {
        return {nullptr, no_pixel_format()};
    }
    // Before the look-ahead is asked: a decode it made of a link out of the folder is not shown.
    if (Refusal outside = confinement_refusal(path, confine)) {
        return {nullptr, std::move(outside)};
    }
    if (Refusal bound = over_memory_bound(path, location, format, confine)) {
        return {nullptr, std::move(bound)};
    }
    if (KitServices* services = kit_services()) {
        std::optional<DecodedPicture> decoded_ahead = services->lookahead().take(path, format);
        if (decoded_ahead && serves(*decoded_ahead, scale_to)) {
            ++decoded_ahead_hits;
            *ahead = true;
            return std::move(*decoded_ahead);
        }
    }
    ++decoded_ahead_misses;
    DecodeRequest request = request_for(format);
    request.scaleTo = scale_to;
    return decode_picture_file(path, request, confine);
}

}  // namespace

ImageHandle load_image(std::string_view path, int location, int format, std::string_view confine) {
    bool ahead = false;
    return kept(decode_for_program(path, location, format, confine, {}, &ahead));
}

ImageHandle load_scaled_image(std::string_view path, int location, int format, int scaled_format,
                              const ScaledSizeFor& size_for, ScaledSize* source, std::string_view confine) {
    if (Refusal outside = confinement_refusal(path, confine)) {
        return refused(std::move(outside));
    }
    const CachedPictureKey key{path, file_stamp(path), format, scaled_format};
    PictureCache* cache = kit_services() ? &kit_services()->cache() : nullptr;
    if (key.stamp.regular) {
        if (ImageHandle shared = shared_picture(key, size_for, source)) {
            last_failure = {};
            return shared;
        }
        if (ImageHandle cached = cache ? cache->find(key, size_for, source) : nullptr) {
            last_failure = {};
            share_picture(key, *source, *cached);
            return cached;
        }
    }
    const ScaleTo scale_to = [&](int width, int height) {
        const ScaledSize size = size_for(width, height);
        return ScaleTarget{size.width, size.height, scaled_format};
    };
    bool ahead = false;
    DecodedPicture decoded = decode_for_program(path, location, format, confine, scale_to, &ahead);
    ImageHandle copy;
    if (decoded.scaled) {
        *source = decoded.size;
        copy = std::move(decoded.scaled);
        ++(ahead ? scaled_ahead_hits : scaled_ahead_misses);
        last_failure = {};
    } else {
        if (decoded.failure.fault == Fault::tooLargeToScale) {
            return refused(too_large_to_scale(size_for(decoded.size.width, decoded.size.height)));
        }
        const ImageHandle loaded = kept(std::move(decoded));
        if (!loaded) {
            return nullptr;
        }
        *source = {loaded->width, loaded->height};
        const ScaledSize size = size_for(loaded->width, loaded->height);
        ++scaled_ahead_misses;
        copy = scale_image_copy(loaded.get(), location, size.width, size.height, scaled_format);
        if (!copy) {
            return refused(too_large_to_scale(size));
        }
    }
    // Kept under the status the file had before it was read: a file rewritten meanwhile shows
    // another status at the next call and is read anew.
    if (key.stamp.regular) {
        if (cache) {
            cache->keep(key, *source, *copy);
        }
        share_picture(key, *source, *copy);
    }
    return copy;
}

LookaheadCount lookahead_decodes() {
    return {decoded_ahead_hits, decoded_ahead_misses};
}

LookaheadCount lookahead_scales() {
    return {scaled_ahead_hits, scaled_ahead_misses};
}

// Leaves width, height and the last failure untouched when the size cannot be read.
bool read_image_size(std::string_view path, int* width, int* height, std::string_view confine) {
    const PictureSize size = read_picture_file_size(path, confine);
    if (size.failure) {
        return false;
    }
    *width = size.width;
    *height = size.height;
    return true;
}

// Decodes as PNG whatever the extension, and neither asks the look-ahead nor changes its counts.
ImageHandle load_png(std::string_view path, int location, int format) {
    if (!is_pixel_format(format)) {
        return refused(no_pixel_format());
    }
    if (Refusal bound = over_memory_bound(path, location, format, {})) {
        return refused(std::move(bound));
    }
    return kept(decode_picture_file(path, png_format, request_for(format)));
}

ImageHandle load_png_part(std::string_view path, int, int format, int width, int height,
                          std::string_view confine) {
    if (!is_pixel_format(format)) {
        return refused(no_pixel_format());
    }
    DecodeRequest request = request_for(format);
    // The decoder keeps at most this top left part: asked for 64 x 64 of a 500 x 40 picture, it
    // gives 64 x 40.
    request.largest_width = width;
    request.largest_height = height;
    return kept(decode_picture_file(path, png_format, request, confine));
}

// Asking does not clear the reason; it stands until the next load on this thread.
std::string image_load_failure() {
    return last_failure.text;
}

Fault image_load_fault() {
    return last_failure.fault;
}
