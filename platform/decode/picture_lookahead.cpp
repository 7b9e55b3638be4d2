// Decoding ahead, and side by side for a page being turned, on the kit's own worker threads.
//
// Every decode made ahead is held with the stamp of its file when it was asked for (size, times
// of change, inode). A worker checks the stamp again once it has decoded, and load_image checks
// it when it takes the decode, so a file rewritten at any time before that is decoded anew
// rather than served from the old pixels.
//
// A decode stops between its rows or scans once it is no longer wanted: dropped from the kept
// ones, the kit's quit set (HOME, or a signal), or the workers stopping as the program ends.

#include "platform/decode/picture_lookahead.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/decode/picture_cache.h"
#include "platform/decode/picture_file.h"
#include "platform/file_stamp.h"
#include "platform/kit_settings.h"
#include "platform/raster/image_copy.h"
#include "platform/raster/image_count.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/scaled_copy.h"

namespace {

std::size_t scaled_copy_bytes(const Image& image) {
    const ImageHandle& copy = image.pixels->scaledAhead.copy;
    return copy ? pixel_bytes(*copy) : 0;
}

// The copy to scale once the picture is decoded; a width of 0 asks for none.
struct ScaleTarget {
    int width = 0;
    int height = 0;
    int format = 0;

    bool operator==(const ScaleTarget&) const = default;
};

struct Decode {
    Decode(std::string_view path, int format, ScaleTarget scale, FileStamp stamp, DecodeStart start)
        : path(path), format(format), scale(scale), stamp(stamp), start(start) {}

    const std::string path;
    const int format;
    const ScaleTarget scale;
    const FileStamp stamp;  // of the file when the decode was asked for
    const DecodeStart start;
    std::atomic<bool> dropped = false;
    bool done = false;
    // Set with done: the decode stopped before its end, or the file changed while it was read.
    bool stale = false;
    DecodedPicture result;
    std::size_t bytes = 0;  // of the picture and its scaled copy, once done
};

using DecodeList = std::deque<std::shared_ptr<Decode>>;

class Lookahead {
public:
    void prefetch(std::string_view path, int format, ScaleTarget scale, DecodeStart start);
    std::optional<DecodedPicture> take(std::string_view path, int format);
    void enable(bool on);
    std::size_t bytesKept();
    int takeMostKept();
    void finish();

private:
    void startWorkers(std::size_t count);
    void queue(const std::shared_ptr<Decode>& decode);
    void work(std::stop_token stop);
    DecodeList::iterator find(std::string_view path, int format);
    void drop(DecodeList::iterator kept_decode);
    void keepWithinBudget(const std::shared_ptr<Decode>& newest);

    std::mutex mutex;
    std::condition_variable_any jobs_waiting;
    std::condition_variable decode_finished;
    bool enabled = true;
    DecodeList kept;     // oldest first, at most image_lookahead_limit
    DecodeList waiting;  // kept decodes that no worker has started, those asked for at once first
    std::size_t mostKept = 0;
    // Last, so that the workers stop and are joined before anything they use goes.
    std::vector<std::jthread> workers;
};

DecodeList::iterator Lookahead::find(std::string_view path, int format) {
    return std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<Decode>& decode) {
        return decode->format == format && decode->path == path;
    });
}

// Finished decodes past the look-ahead's budget go, oldest first: a count alone would let eight
// pictures of 40 million pixels hold more than a gigabyte. The newest stays, so that a page of
// one picture larger than the whole budget is still served.
void Lookahead::keepWithinBudget(const std::shared_ptr<Decode>& newest) {
    std::size_t bytes = 0;
    for (const std::shared_ptr<Decode>& decode : kept) {
        bytes += decode->done ? decode->bytes : 0;
    }
    for (auto decode = kept.begin(); bytes > kit_settings().lookahead_budget && decode != kept.end();) {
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

// A decode that a worker is running stops at its next row and is thrown away with the worker's
// reference.
void Lookahead::drop(DecodeList::iterator kept_decode) {
    (*kept_decode)->dropped = true;
    std::erase(waiting, *kept_decode);
    kept.erase(kept_decode);
}

// A decode asked for at once goes before those asked for ahead, behind the others of its page.
void Lookahead::queue(const std::shared_ptr<Decode>& decode) {
    const auto later = decode->start == DecodeStart::atOnce
                           ? std::find_if(waiting.begin(), waiting.end(),
                                          [](const std::shared_ptr<Decode>& queued) {
                                              return queued->start == DecodeStart::ahead;
                                          })
                           : waiting.end();
    waiting.insert(later, decode);
}

void Lookahead::prefetch(std::string_view path, int format, ScaleTarget scale, DecodeStart start) {
    const std::size_t workerCount = static_cast<std::size_t>(std::max(kit_settings().decode_workers, 1));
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
    kept.push_back(std::make_shared<Decode>(path, format, scale, stamp, start));
    mostKept = std::max(mostKept, kept.size());
    queue(kept.back());
    if (workers.size() < workerCount) {
        startWorkers(workerCount);
    }
    jobs_waiting.notify_one();
}

std::optional<DecodedPicture> Lookahead::take(std::string_view path, int format) {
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
    decode_finished.wait(lock, [&decode] { return decode->done; });
    lock.unlock();
    if (decode->stale || file_stamp(decode->path) != decode->stamp) {
        return std::nullopt;
    }
    if (decode->result.image) {
        count_image(*decode->result.image);
    }
    return std::move(decode->result);
}

std::size_t Lookahead::bytesKept() {
    const std::scoped_lock lock(mutex);
    std::size_t bytes = 0;
    for (const std::shared_ptr<Decode>& decode : kept) {
        bytes += decode->done ? decode->bytes : 0;
    }
    return bytes;
}

int Lookahead::takeMostKept() {
    const std::scoped_lock lock(mutex);
    const std::size_t most = mostKept;
    mostKept = kept.size();
    return static_cast<int>(most);
}

void Lookahead::enable(bool on) {
    const std::scoped_lock lock(mutex);
    enabled = on;
    if (!on) {
        while (!kept.empty()) {
            drop(kept.begin());
        }
    }
}

void Lookahead::startWorkers(std::size_t count) {
    try {
        while (workers.size() < count) {
            workers.emplace_back([this](std::stop_token stop) { work(stop); });
        }
    } catch (const std::system_error&) {
        // Without the memory for a worker's stack there is no worker: a decode that none takes
        // is made by the caller when it asks for the picture.
    }
}

// Without workers nothing kept will finish: each is decoded by its caller when asked for.
void Lookahead::finish() {
    std::unique_lock lock(mutex);
    decode_finished.wait(lock, [this] {
        return workers.empty() ||
               std::all_of(kept.begin(), kept.end(),
                           [](const std::shared_ptr<Decode>& decode) { return decode->done; });
    });
}

void Lookahead::work(std::stop_token stop) {
    stop_counting_new_images_on_this_thread();
    std::unique_lock lock(mutex);
    while (jobs_waiting.wait(lock, stop, [this] { return !waiting.empty(); })) {
        const std::shared_ptr<Decode> decode = waiting.front();
        waiting.pop_front();
        lock.unlock();
        DecodeRequest request;
        request.format = decode->format;
        request.cancelled = [&stop, &decode] { return stop.stop_requested() || decode->dropped || quit; };
        DecodedPicture result;
        if (!request.isCancelled()) {
            result = decode_picture_file(decode->path, request);
        }
        const ScaleTarget& scale = decode->scale;
        if (result.image && scale.width > 0 && !request.isCancelled()) {
            result.image->pixels->scaledAhead = {
                scale.width, scale.height, scale.format,
                scale_copy_ahead(result.image.get(), scale.width, scale.height, scale.format)};
        }
        const bool stale = request.isCancelled() || file_stamp(decode->path) != decode->stamp;
        const std::size_t bytes =
            result.image ? pixel_bytes(*result.image) + scaled_copy_bytes(*result.image) : 0;
        lock.lock();
        decode->result = std::move(result);
        decode->stale = stale;
        decode->bytes = bytes;
        decode->done = true;
        decode_finished.notify_all();
        keepWithinBudget(decode);
    }
}

Lookahead& lookahead() {
    static Lookahead instance;
    return instance;
}

}  // namespace

std::optional<DecodedPicture> take_decoded_ahead(std::string_view path, int format) {
    return lookahead().take(path, format);
}

void wait_for_image_lookahead() {
    lookahead().finish();
}

void prefetch_image(std::string_view path, int format, DecodeStart start) {
    lookahead().prefetch(path, format, {}, start);
}

// A picture the cache of finished pictures holds is not decoded at all.
void prefetch_scaled_image(std::string_view path, int format, int width, int height, int scaled_format,
                           DecodeStart start) {
    if (holds_picture({path, file_stamp(path), format, scaled_format}, {width, height})) {
        return;
    }
    lookahead().prefetch(path, format, {width, height, scaled_format}, start);
}

std::size_t lookahead_bytes_kept() {
    return lookahead().bytesKept();
}

int take_most_decodes_asked_at_once() {
    return lookahead().takeMostKept();
}

void set_image_lookahead(bool on) {
    lookahead().enable(on);
}
