// Decoding ahead on two worker threads of the kit's own.
//
// Every decode made ahead is held with the status of its file when it was asked for (size,
// times of change, inode). A worker checks the status again once it has decoded, and
// load_image checks it when it takes the decode, so a file rewritten at any time before that
// is decoded anew rather than served from the old pixels.

#include "platform/decode/picture_lookahead.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "platform/decode/picture_decoder.h"
#include "platform/raster/image_count.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/pixel_format.h"

namespace {

constexpr int worker_count = 2;

struct FileStatus {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;

    bool operator==(const FileStatus&) const = default;
};

int64_t nanoseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStatus status_of(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    return {true,
            static_cast<uint64_t>(status.st_dev),
            static_cast<uint64_t>(status.st_ino),
            static_cast<int64_t>(status.st_size),
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim)};
}

// The copy to scale once the picture is decoded; a width of 0 asks for none.
struct ScaleTarget {
    int width = 0;
    int height = 0;
    int format = 0;

    bool operator==(const ScaleTarget&) const = default;
};

struct Decode {
    Decode(std::string_view path, int format, ScaleTarget scale, FileStatus status)
        : path(path), format(format), scale(scale), status(status) {}

    const std::string path;
    const int format;
    const ScaleTarget scale;
    const FileStatus status;  // of the file when the decode was asked for
    bool done = false;
    ImageHandle image;  // null when the decoder failed or the file changed while it read
};

using DecodeList = std::deque<std::shared_ptr<Decode>>;

class Lookahead {
public:
    void prefetch(std::string_view path, int format, ScaleTarget scale);
    ImageHandle take(std::string_view path, int format);
    void enable(bool on);

private:
    void work(std::stop_token stop);
    DecodeList::iterator find(std::string_view path, int format);
    void drop(DecodeList::iterator kept_decode);

    std::mutex mutex;
    std::condition_variable_any jobs_waiting;
    std::condition_variable decode_finished;
    bool enabled = true;
    DecodeList kept;     // oldest first, at most image_lookahead_limit
    DecodeList waiting;  // kept decodes that no worker has started
    // Last, so that the workers stop and are joined before anything they use goes.
    std::vector<std::jthread> workers;
};

DecodeList::iterator Lookahead::find(std::string_view path, int format) {
    return std::find_if(kept.begin(), kept.end(), [&](const std::shared_ptr<Decode>& decode) {
        return decode->format == format && decode->path == path;
    });
}

// A decode that a worker is running finishes and is thrown away with the worker's reference.
void Lookahead::drop(DecodeList::iterator kept_decode) {
    std::erase(waiting, *kept_decode);
    kept.erase(kept_decode);
}

void Lookahead::prefetch(std::string_view path, int format, ScaleTarget scale) {
    if (!is_pixel_format(format) || decoder_for_path(path) == nullptr) {
        return;
    }
    const FileStatus status = status_of(std::string(path));
    if (!status.exists) {
        return;
    }
    const std::scoped_lock lock(mutex);
    if (!enabled) {
        return;
    }
    if (const auto earlier = find(path, format); earlier != kept.end()) {
        if ((*earlier)->status == status && (*earlier)->scale == scale) {
            return;
        }
        drop(earlier);
    }
    if (kept.size() >= static_cast<std::size_t>(image_lookahead_limit)) {
        drop(kept.begin());
    }
    kept.push_back(std::make_shared<Decode>(path, format, scale, status));
    waiting.push_back(kept.back());
    if (workers.empty()) {
        for (int worker = 0; worker < worker_count; ++worker) {
            workers.emplace_back([this](std::stop_token stop) { work(stop); });
        }
    }
    jobs_waiting.notify_one();
}

ImageHandle Lookahead::take(std::string_view path, int format) {
    std::unique_lock lock(mutex);
    const auto found = find(path, format);
    if (found == kept.end()) {
        return nullptr;
    }
    const std::shared_ptr<Decode> decode = *found;
    const bool started = std::find(waiting.begin(), waiting.end(), decode) == waiting.end();
    drop(found);
    // One that no worker has started is decoded by the caller at once rather than waited for.
    if (!started) {
        return nullptr;
    }
    decode_finished.wait(lock, [&decode] { return decode->done; });
    lock.unlock();
    if (!decode->image || status_of(decode->path) != decode->status) {
        return nullptr;
    }
    count_image(*decode->image);
    return std::move(decode->image);
}

void Lookahead::enable(bool on) {
    const std::scoped_lock lock(mutex);
    enabled = on;
    if (!on) {
        waiting.clear();
        kept.clear();
    }
}

void Lookahead::work(std::stop_token stop) {
    stop_counting_new_images_on_this_thread();
    std::unique_lock lock(mutex);
    while (jobs_waiting.wait(lock, stop, [this] { return !waiting.empty(); })) {
        const std::shared_ptr<Decode> decode = waiting.front();
        waiting.pop_front();
        lock.unlock();
        ImageHandle image = decoder_for_path(decode->path)(decode->path, decode->format);
        if (image && decode->scale.width > 0) {
            const ScaleTarget& scale = decode->scale;
            image->pixels->scaledAhead = {
                scale.width, scale.height, scale.format,
                scale_image_copy(image.get(), 0, scale.width, scale.height, scale.format)};
        }
        if (status_of(decode->path) != decode->status) {
            image.reset();
        }
        lock.lock();
        decode->image = std::move(image);
        decode->done = true;
        decode_finished.notify_all();
    }
}

Lookahead& lookahead() {
    static Lookahead instance;
    return instance;
}

}  // namespace

ImageHandle take_decoded_ahead(std::string_view path, int format) {
    return lookahead().take(path, format);
}

void prefetch_image(std::string_view path, int format) {
    lookahead().prefetch(path, format, {});
}

void prefetch_scaled_image(std::string_view path, int format, int width, int height, int scaled_format) {
    lookahead().prefetch(path, format, {width, height, scaled_format});
}

void set_image_lookahead(bool on) {
    lookahead().enable(on);
}
