#pragma once
// Writes frames as PNG files on worker threads, so that a storyboard's play goes on while its
// pages are compressed.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/thread_pool.h"

class PageWriter {
public:
    // threads workers (at least one); a frame waits in the queue while they are all busy.
    explicit PageWriter(unsigned threads);
    // Writes what is queued, then stops the workers.
    ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // Queues a 480 x 272 5:6:5 frame for the file at path; waits while the queue is full.
    void write(std::string path, std::vector<uint16_t> frame);
    // Whether a file could not be written, so that a long play can stop early.
    bool failed() const;
    // Waits until every queued frame is written; the paths that could not be, in order.
    std::vector<std::string> finish();
    // Why the page at path, one finish gave, could not be written ("No space left on device").
    std::string faultOf(const std::string& path) const;

private:
    void writeFrame(std::string path, const std::vector<uint16_t>& frame);

    const std::size_t queueLimit;
    mutable std::mutex lock;
    std::condition_variable started;
    std::size_t waiting = 0;  // frames queued that no worker has started
    // The reason of each page that could not be written, by its path.
    std::map<std::string, std::string> failures;
    // Last, so that the workers are joined before anything they use goes.
    ThreadPool workers;
};
