#include <atomic>
#include <optional>
#include <string>

#include "platform/byte_size_text.h"
#include "platform/decode/picture_decoder.h"
#include "platform/decode/picture_file.h"
#include "platform/decode/picture_lookahead.h"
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
    if (largest == 0) {
        return {};
    }
    const PictureSize size = read_picture_file_size(path, confine);
    if (size.failure) {
        return {};
    }
    const uint64_t bytes = picture_bytes(size.width, size.height, format);
    if (bytes <= largest) {
        return {};
    }
    return {Fault::overMemoryBound, std::to_string(size.width) + " x " + std::to_string(size.height) +
                                        " pixels need " + byte_size_text(bytes) + " of " +
                                        (video ? "video" : "main") + " memory, more than the " +
                                        byte_size_text(largest) + " a picture may take"};
}

// load_image's refusals before anything is decoded; empty where the picture may load.
// Confinement goes before the look-ahead is asked: a decode it made of a link out of the folder
// is not shown.
Refusal refusal_before_decode(std::string_view path, int location, int format, std::string_view confine) {
    if (!is_pixel_format(format)) {
        return no_pixel_format();
    }
    if (Refusal outside = confinement_refusal(path, confine)) {
        return outside;
    }
    return over_memory_bound(path, location, format, confine);
}

std::optional<DecodedAhead> taken_ahead(std::string_view path, int format) {
    KitServices* services = kit_services();
    return services ? services->lookahead().take(path, format) : std::nullopt;
}

ImageHandle decoded_ahead(DecodedAhead&& ahead) {
    ++decoded_ahead_hits;
    return kept(std::move(ahead.decoded));
}

ImageHandle decoded_now(std::string_view path, int format, std::string_view confine) {
    ++decoded_ahead_misses;
    return kept(decode_picture_file(path, request_for(format), confine));
}

// The copy load_scaled_image gives when nothing holds it: the one made ahead where it is of the
// size and format asked for, else one scaled now from the picture, decoded ahead or now.
ImageHandle made_copy(std::string_view path, int location, int format, int scaled_format,
                      const ScaledSizeFor& size_for, ScaledSize* source, std::string_view confine) {
    if (Refusal refusal = refusal_before_decode(path, location, format, confine)) {
        return refused(std::move(refusal));
    }
    std::optional<DecodedAhead> ahead = taken_ahead(path, format);
    if (ahead && ahead->copy.width > 0) {
        const ScaledSize size = size_for(ahead->source.width, ahead->source.height);
        if (ScaleTarget{size.width, size.height, scaled_format} == ahead->copy) {
            ++scaled_ahead_hits;
            *source = ahead->source;
            return decoded_ahead(std::move(*ahead));
        }
        ahead.reset();
    }
    const ImageHandle loaded = ahead ? decoded_ahead(std::move(*ahead)) : decoded_now(path, format, confine);
    if (!loaded) {
        return nullptr;
    }
    *source = {loaded->width, loaded->height};
    const ScaledSize size = size_for(loaded->width, loaded->height);
    ++scaled_ahead_misses;
    ImageHandle copy = scale_image_copy(loaded.get(), location, size.width, size.height, scaled_format);
    if (!copy) {
        return refused({Fault::tooLargeToScale, "too large to scale to " + std::to_string(size.width) +
                                                    " x " + std::to_string(size.height)});
    }
    return copy;
}

}  // namespace

// A copy made ahead without the picture's own pixels serves load_scaled_image alone.
ImageHandle load_image(std::string_view path, int location, int format, std::string_view confine) {
    if (Refusal refusal = refusal_before_decode(path, location, format, confine)) {
        return refused(std::move(refusal));
    }
    if (std::optional<DecodedAhead> ahead = taken_ahead(path, format); ahead && ahead->copy.width == 0) {
        return decoded_ahead(std::move(*ahead));
    }
    return decoded_now(path, format, confine);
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
    ImageHandle copy = made_copy(path, location, format, scaled_format, size_for, source, confine);
    if (!copy) {
        return nullptr;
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

bool read_image_size(std::string_view path, int* width, int* height, std::string_view confine) {
    const PictureSize size = read_picture_file_size(path, confine);
    if (size.failure) {
        return false;
    }
    *width = size.width;
    *height = size.height;
    return true;
}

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
    request.largest_width = width;
    request.largest_height = height;
    return kept(decode_picture_file(path, png_format, request, confine));
}

std::string image_load_failure() {
    return last_failure.text;
}

Fault image_load_fault() {
    return last_failure.fault;
}
