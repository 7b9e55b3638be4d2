// Every decode made ahead is held with the stamp of its file when it was asked for (size, times
// of change, inode). A worker checks the stamp again once it has decoded, and load_image checks
// it when it takes the decode, so a file rewritten at any time before that is decoded anew
// rather than served from the old pixels.
//
// A decode stops between its rows or scans once it is no longer wanted: dropped from the kept
// ones, the kit's quit set (HOME, or a signal), or the workers stopping as the look-ahead goes.

#include "platform/decode/picture_lookahead.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/decode/picture_file.h"
#include "platform/decode/picture_rows.h"
#include "platform/file_stamp.h"
#include "platform/raster/image_copy.h"
#include "platform/raster/image_count.h"
#include "platform/raster/pixel_format.h"

struct PictureLookahead::Decode {
    Decode(std::string_view path, int format, ScaleTarget scale, FileStamp stamp, DecodeStart start,
           const KitSettings& settings)
        : path(path), format(format), scale(scale), stamp(stamp), start(start), settings(settings) {}

    const std::string path;
    const int format;
    const ScaleTarget scale;
    const FileStamp stamp;  // of the file when the decode was asked for
    const DecodeStart start;
    const KitSettings settings;  // in force when the decode was asked for
    std::atomic<bool> dropped = false;
    bool done = false;
    // Set with done: the decode stopped before its end, or the file changed while it was read.
    bool stale = false;
    DecodedPicture result;
    std::size_t bytes = 0;  // of what result holds, once done
};

PictureLookahead::PictureLookahead(const KitSettings& settings) : settings(settings) {}

PictureLookahead::DecodeList::iterator PictureLookahead::find(std::string_view path, int format) {
    return std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<Decode>& decode) {
        return decode->format == format && decode->path == path;
    });
}

// Finished decodes past the look-ahead's budget go, oldest first: a count alone would let eight
// pictures of 40 million pixels hold more than a gigabyte. The newest stays, so that a page of
// one picture larger than the whole budget is still served.
void PictureLookahead::keepWithinBudget(const std::shared_ptr<Decode>& newest) {
    std::size_t bytes = 0;
    for (const std::shared_ptr<Decode>& decode : kept) {
        bytes += decode->done ? decode->bytes : 0;
    }
    for (auto decode = kept.begin(); bytes > newest->settings.lookahead_budget && decode != kept.end();) {
        if (*decode == newest || !(*decode)->done) {
            ++decode;
            continue;
        }
        bytes -= (*decode)->bytes;
        const std::ptrdiff_t offset = decode - kept.begin();
        drop(decode);
        decode = kept.begin() + offset;
    }
}

// A decode waits while those running hold so much that what it holds would take the run past its
// decode_memory_budget; one alone always runs, so that a picture larger than the budget decodes.
void PictureLookahead::waitForRoomToDecode(std::unique_lock<std::mutex>& lock, std::size_t bytes,
                                           std::size_t budget) {
    decodingEnded.wait(lock,
                       [&] { return bytesDecoding == 0 || budget == 0 || bytesDecoding + bytes <= budget; });
    bytesDecoding += bytes;
}

// A decode that a worker is running stops at its next row and is thrown away with the worker's
// reference.
void PictureLookahead::drop(DecodeList::iterator kept_decode) {
    (*kept_decode)->dropped = true;
    std::erase(waiting, *kept_decode);
    kept.erase(kept_decode);
}

// A decode asked for at once goes before those asked for ahead, behind the others of its page.
void PictureLookahead::queue(const std::shared_ptr<Decode>& decode) {
    const auto later = decode->start == DecodeStart::atOnce
                           ? std::find_if(waiting.begin(), waiting.end(),
                                          [](const std::shared_ptr<Decode>& queued) {
                                              return queued->start == DecodeStart::ahead;
                                          })
                           : waiting.end();
    waiting.insert(later, decode);
}

void PictureLookahead::prefetch(std::string_view path, int format, ScaleTarget scale, DecodeStart start) {
    const std::size_t workerCount = static_cast<std::size_t>(std::max(settings.decode_workers, 1));
    if (!is_pixel_format(format) || format_for_path(path) == nullptr ||
        (start == DecodeStart::atOnce && workerCount < 2)) {
        return;
    }
    const FileStamp stamp = file_stamp(path);
    if (!stamp.regular) {
        return;
    }
    const std::scoped_lock lock(mutex);
    if (!enabled && start == DecodeStart::ahead) {
        return;
    }
    if (const auto earlier = find(path, format); earlier != kept.end()) {
        if ((*earlier)->stamp == stamp && (*earlier)->scale == scale) {
            return;
        }
        drop(earlier);
    }
    if (kept.size() >= static_cast<std::size_t>(image_lookahead_limit)) {
        drop(kept.begin());
    }
    kept.push_back(std::make_shared<Decode>(path, format, scale, stamp, start, settings));
    mostKept = std::max(mostKept, kept.size());
    queue(kept.back());
    workers.grow(workerCount);
    workers.run([this](const ThreadPool::StopRequested& stopRequested) { decodeNext(stopRequested); });
}

std::optional<DecodedPicture> PictureLookahead::take(std::string_view path, int format) {
    std::unique_lock lock(mutex);
    const auto found = find(path, format);
    if (found == kept.end()) {
        return std::nullopt;
    }
    const std::shared_ptr<Decode> decode = *found;
    const bool started = std::find(waiting.begin(), waiting.end(), decode) == waiting.end();
    // One that no worker has started is decoded by the caller at once rather than waited for.
    if (!started) {
        drop(found);
        return std::nullopt;
    }
    kept.erase(found);
    decodeFinished.wait(lock, [&decode] { return decode->done; });
    lock.unlock();
    if (decode->stale || file_stamp(decode->path) != decode->stamp) {
        return std::nullopt;
    }
    for (const ImageHandle* made : {&decode->result.image, &decode->result.scaled}) {
        if (*made) {
            count_image(**made);
        }
    }
    return std::move(decode->result);
}

std::size_t PictureLookahead::bytesKept() {
    const std::scoped_lock lock(mutex);
    std::size_t bytes = 0;
    for (const std::shared_ptr<Decode>& decode : kept) {
        bytes += decode->done ? decode->bytes : 0;
    }
    return bytes;
}

int PictureLookahead::takeMostKept() {
    const std::scoped_lock lock(mutex);
    const std::size_t most = mostKept;
    mostKept = kept.size();
    return static_cast<int>(most);
}

void PictureLookahead::enable(bool on) {
    const std::scoped_lock lock(mutex);
    enabled = on;
    if (!on) {
        while (!kept.empty()) {
            drop(kept.begin());
        }
    }
}

// Without workers nothing kept will finish: each is decoded by its caller when asked for.
void PictureLookahead::finish() {
    std::unique_lock lock(mutex);
    decodeFinished.wait(lock, [this] {
        return workers.workerCount() == 0 ||
               std::all_of(kept.begin(), kept.end(),
                           [](const std::shared_ptr<Decode>& decode) { return decode->done; });
    });
}

// One task for each decode queued: it takes the first waiting, which may be another, asked for
// at once since; dropped ones leave tasks with nothing to take.
void PictureLookahead::decodeNext(const ThreadPool::StopRequested& stopRequested) {
    stop_counting_new_images_on_this_thread();
    std::unique_lock lock(mutex);
    if (waiting.empty()) {
        return;
    }
    const std::shared_ptr<Decode> decode = waiting.front();
    waiting.pop_front();
    lock.unlock();
    const KitSettingsOnThisThread decodeSettings(decode->settings);
    // What the decode holds until it ends, by the picture's header, which is read only where a
    // budget bounds the decodes running (not on the handheld).
    const std::size_t budget = decode->settings.decode_memory_budget;
    std::size_t decodingBytes = 0;
    if (budget > 0) {
        const PictureSize size = read_picture_file_size(decode->path);
        decodingBytes = size.failure ? 0 : decoding_bytes(size, decode->format, decode->scale);
    }
    lock.lock();
    waitForRoomToDecode(lock, decodingBytes, budget);
    lock.unlock();
    DecodeRequest request;
    request.format = decode->format;
    request.cancelled = [&stopRequested, &decode] { return stopRequested() || decode->dropped || quit; };
    const ScaleTarget& scale = decode->scale;
    if (scale.width > 0) {
        request.scaleTo = [scale](int, int) { return scale; };
    }
    DecodedPicture result;
    if (!request.isCancelled()) {
        result = decode_picture_file(decode->path, request);
    }
    // The page shows the copy alone: where the decoder gave the whole picture, its own pixels go
    // once the copy is made.
    if (result.image && scale.width > 0 && !request.isCancelled()) {
        if (ImageHandle copy =
                scale_image_copy(result.image.get(), 0, scale.width, scale.height, scale.format)) {
            result.size = {result.image->width, result.image->height};
            result.scaled = std::move(copy);
            result.image = nullptr;
        }
    }
    const bool stale = request.isCancelled() || file_stamp(decode->path) != decode->stamp;
    const std::size_t bytes = result.image    ? pixel_bytes(*result.image)
                              : result.scaled ? pixel_bytes(*result.scaled)
                                              : 0;
    lock.lock();
    bytesDecoding -= decodingBytes;
    decodingEnded.notify_all();
    decode->result = std::move(result);
    decode->stale = stale;
    decode->bytes = bytes;
    decode->done = true;
    decodeFinished.notify_all();
    keepWithinBudget(decode);
}
