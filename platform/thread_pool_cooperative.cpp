// The thread pool of a build without threads: no worker ever starts, so callers that find a task
// not started do its work themselves, and the back end runs queued tasks one at a time in the
// time its frames leave.

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/thread_pool.h"

struct ThreadPool::Workers {
    std::deque<Task> queued;
};

namespace {

// The queues of every pool alive, oldest first, so that the back end can serve them all.
std::vector<std::deque<ThreadPool::Task>*>& pools() {
    static std::vector<std::deque<ThreadPool::Task>*> alive;
    return alive;
}

const ThreadPool::StopRequested never_stopped = [] { return false; };

}  // namespace

ThreadPool::ThreadPool() : workers(std::make_unique<Workers>()) {
    pools().push_back(&workers->queued);
}

ThreadPool::~ThreadPool() {
    std::erase(pools(), &workers->queued);
}

void ThreadPool::grow(std::size_t) {}

std::size_t ThreadPool::workerCount() const {
    return 0;
}

void ThreadPool::run(Task task) {
    workers->queued.push_back(std::move(task));
}

void ThreadPool::waitUntilIdle() {
    while (!workers->queued.empty()) {
        const Task task = std::move(workers->queued.front());
        workers->queued.pop_front();
        task(never_stopped);
    }
}

bool run_one_queued_task() {
    for (std::deque<ThreadPool::Task>* queued : pools()) {
        if (!queued->empty()) {
            const ThreadPool::Task task = std::move(queued->front());
            queued->pop_front();
            task(never_stopped);
            return true;
        }
    }
    return false;
}
