/*
 * Writes frames as PNG files on worker threads, so that the caller waits only while the queue is
 * full. A frame goes from write into the queue, and from there to the first free worker. One lock
 * guards the queue, the count of files being written, the stop flag and the failures. One
 * condition variable serves writers, workers and finish alike, so every change wakes them all and
 * each tests its own condition.
 */
#include "author/page_writer.h"

#include <algorithm>
#include <utility>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"

namespace {

// Frames waiting per worker: enough to keep each busy, few enough to hold little memory.
constexpr std::size_t queued_per_worker = 2;

}  // namespace

// Four threads give a limit of 8 waiting frames; zero counts as one thread, with a limit of 2.
PageWriter::PageWriter(unsigned threads) : queueLimit(queued_per_worker * std::max(1u, threads)) {
    for (unsigned index = 0; index < std::max(1u, threads); ++index) {
        workers.emplace_back([this] { work(); });
    }
}

PageWriter::~PageWriter() {
    {
        const std::lock_guard guard(lock);
        stopping = true;
    }
    changed.notify_all();
}

void PageWriter::write(std::string path, std::vector<uint16_t> frame) {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return queue.size() < queueLimit; });
    queue.push_back({std::move(path), std::move(frame)});
    guard.unlock();
    changed.notify_all();
}

bool PageWriter::failed() const {
    const std::lock_guard guard(lock);
    return !failures.empty();
}

std::vector<std::string> PageWriter::finish() {
    std::unique_lock guard(lock);
    // An empty queue is not enough: a job leaves it before its file is written, and writing counts
    // those.
    changed.wait(guard, [this] { return queue.empty() && writing == 0; });
    std::vector<std::string> paths;
    for (const auto& [path, fault] : failures) {
        paths.push_back(path);
    }
    return paths;
}

std::string PageWriter::faultOf(const std::string& path) const {
    const std::lock_guard guard(lock);
    const auto failure = failures.find(path);
    return failure == failures.end() ? std::string() : failure->second;
}

void PageWriter::work() {
    std::unique_lock guard(lock);
    while (true) {
        changed.wait(guard, [this] { return stopping || !queue.empty(); });
        // Reached with an empty queue only when stopping, so frames queued earlier are still
        // written.
        if (queue.empty()) {
            return;
        }
        Job job = std::move(queue.front());
        queue.pop_front();
        ++writing;
        guard.unlock();
        changed.notify_all();
        std::string fault;
        const bool written = write_png_file(job.path, job.frame.data(), screen_width, screen_height, fault);
        guard.lock();
        --writing;
        if (!written) {
            failures.emplace(std::move(job.path), std::move(fault));
        }
        changed.notify_all();
    }
}
