#pragma once
// Decoding ahead (prefetch_image in platform/kit.h), and side by side for a page being turned,
// on the kit's own worker threads; load_image asks here first for a decode made ahead.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/decode/picture_decoder.h"
#include "platform/kit.h"
#include "platform/kit_settings.h"
#include "platform/thread_pool.h"

// Asked for on the thread that made it, by the kit's calls there; its workers decode with a copy
// of the settings in force when each decode was asked for.
class PictureLookahead {
public:
    // settings: those of the run, read on the asking thread only; they outlive the look-ahead.
    explicit PictureLookahead(const KitSettings& settings);
    // Stops the decodes running and drops the rest.
    ~PictureLookahead() = default;
    PictureLookahead(const PictureLookahead&) = delete;
    PictureLookahead& operator=(const PictureLookahead&) = delete;

    void prefetch(std::string_view path, int format, ScaleTarget scale, DecodeStart start);
    // The decode kept for path in format, waiting for it while a worker still decodes it: its
    // picture or copy, or why it has none. Nothing when none is kept, when it was cancelled, or
    // when the file changed since it was asked for. The decode leaves the kept ones either way.
    std::optional<DecodedPicture> take(std::string_view path, int format);
    // On at start. Off drops every decode kept, and prefetch(..., ahead) does nothing.
    void enable(bool on);
    std::size_t bytesKept();
    int takeMostKept();
    // Returns once every decode kept has finished, or at once without a worker.
    void finish();

private:
    struct Decode;
    using DecodeList = std::deque<std::shared_ptr<Decode>>;

    void queue(const std::shared_ptr<Decode>& decode);
    void decodeNext(const ThreadPool::StopRequested& stopRequested);
    DecodeList::iterator find(std::string_view path, int format);
    void drop(DecodeList::iterator kept_decode);
    void keepWithinBudget(const std::shared_ptr<Decode>& newest);
    void waitForRoomToDecode(std::unique_lock<std::mutex>& lock, std::size_t bytes, std::size_t budget);

    const KitSettings& settings;
    std::mutex mutex;
    std::condition_variable decodeFinished;
    // The pixel bytes the decodes running hold (decoding_bytes), and the change of it.
    std::size_t bytesDecoding = 0;
    std::condition_variable decodingEnded;
    bool enabled = true;
    DecodeList kept;     // oldest first, at most image_lookahead_limit
    DecodeList waiting;  // kept decodes that no worker has started, those asked for at once first
    std::size_t mostKept = 0;
    // Last, so that the workers stop and are joined before anything they use goes.
    ThreadPool workers;
};
