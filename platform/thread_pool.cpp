/*
 * Runs queued tasks on threads that share one mutex, which guards the queue and the running count.
 * run adds a task and wakes one worker; the worker takes the oldest, runs it outside the lock and
 * signals idle, which waitUntilIdle watches. Tasks queued before grow has started a worker stay
 * waiting.
 */
#include "platform/thread_pool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

struct ThreadPool::Workers {
    void work(std::stop_token stop);

    std::mutex mutex;
    std::condition_variable_any taskQueued;
    std::condition_variable idle;
    std::deque<Task> queued;
    std::size_t running = 0;
    // Last, so that the threads are joined before anything they use goes.
    std::vector<std::jthread> threads;
};

void ThreadPool::Workers::work(std::stop_token stop) {
    const StopRequested stopRequested = [&stop] { return stop.stop_requested(); };
    std::unique_lock lock(mutex);
    while (taskQueued.wait(lock, stop, [this] { return !queued.empty(); })) {
        const Task task = std::move(queued.front());
        queued.pop_front();
        // Raised under the same lock that removed the task, so waitUntilIdle cannot see an empty
        // queue and no runner while a task is in hand.
        ++running;
        lock.unlock();
        task(stopRequested);
        lock.lock();
        --running;
        idle.notify_all();
    }
}

ThreadPool::ThreadPool() : workers(std::make_unique<Workers>()) {}

ThreadPool::~ThreadPool() {
    // Every worker is asked to stop before the first join, so they wind down together. The mutex
    // is not held, since a worker needs it to finish.
    for (std::jthread& thread : workers->threads) {
        thread.request_stop();
    }
    workers->threads.clear();
}

void ThreadPool::grow(std::size_t count) {
    const std::scoped_lock lock(workers->mutex);
    try {
        while (workers->threads.size() < count) {
            workers->threads.emplace_back([this](std::stop_token stop) { workers->work(stop); });
        }
    } catch (const std::system_error&) {
        // Without the memory for a thread's stack the pool goes on with the workers it has.
    }
}

std::size_t ThreadPool::workerCount() const {
    const std::scoped_lock lock(workers->mutex);
    return workers->threads.size();
}

void ThreadPool::run(Task task) {
    {
        const std::scoped_lock lock(workers->mutex);
        workers->queued.push_back(std::move(task));
    }
    workers->taskQueued.notify_one();
}

void ThreadPool::waitUntilIdle() {
    std::unique_lock lock(workers->mutex);
    workers->idle.wait(lock, [this] { return workers->queued.empty() && workers->running == 0; });
}

bool run_one_queued_task() {
    return false;
}
