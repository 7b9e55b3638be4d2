/*
 * Writes frames as PNG files through a thread pool, one job for each frame. write blocks while too
 * many jobs have yet to start, and the jobs record their failures for finish and faultOf. The lock
 * guards the waiting count and the failures, and is not held while a file is written.
 */
#include "author/storyboard/page_writer.h"

#include <algorithm>
#include <utility>

#include "platform/decode/png_writer.h"
#include "platform/kit.h"

namespace {

// Frames waiting per worker: enough to keep each busy, few enough to hold little memory.
constexpr std::size_t queued_per_worker = 2;

}  // namespace

PageWriter::PageWriter(unsigned threads) : queueLimit(queued_per_worker * std::max(1u, threads)) {
    workers.grow(std::max(1u, threads));
}

PageWriter::~PageWriter() {
    // The jobs use this object's members, so none may still be running when those are destroyed.
    workers.waitUntilIdle();
}

// Without a worker, for want of memory for its thread, the frame is written here and now.
void PageWriter::write(std::string path, std::vector<uint16_t> frame) {
    if (workers.workerCount() == 0) {
        writeFrame(std::move(path), frame);
        return;
    }
    {
        std::unique_lock guard(lock);
        // Only jobs not yet begun count here; the job gives its place back as it starts, not when
        // its file is done.
        started.wait(guard, [this] { return waiting < queueLimit; });
        ++waiting;
    }
    workers.run(
        [this, path = std::move(path), frame = std::move(frame)](const ThreadPool::StopRequested&) mutable {
            {
                const std::lock_guard guard(lock);
                --waiting;
            }
            started.notify_all();
            writeFrame(std::move(path), frame);
        });
}

void PageWriter::writeFrame(std::string path, const std::vector<uint16_t>& frame) {
    std::string fault;
    if (!write_png_file(path, frame.data(), screen_width, screen_height, fault)) {
        const std::lock_guard guard(lock);
        failures.emplace(std::move(path), std::move(fault));
    }
}

bool PageWriter::failed() const {
    const std::lock_guard guard(lock);
    return !failures.empty();
}

std::vector<std::string> PageWriter::finish() {
    // Waiting comes before locking: the jobs take the same lock, and would never end if it were
    // held here.
    workers.waitUntilIdle();
    const std::lock_guard guard(lock);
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
