#pragma once
// The kit's worker threads: tasks queued in order and run on the first worker free. The only
// place that starts a thread (thread_pool.cpp); a build without threads (the web player) has
// thread_pool_cooperative.cpp instead, whose tasks run in the time its back end's frames leave.

#include <cstddef>
#include <functional>
#include <memory>

class ThreadPool {
public:
    // Whether the pool is stopping, for a long task to end early.
    using StopRequested = std::function<bool()>;
    using Task = std::function<void(const StopRequested& stopRequested)>;

    ThreadPool();
    // Asks the running tasks to stop, drops those not started, and joins the workers.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Starts workers until there are count; fewer where the system has no memory for another
    // thread's stack.
    void grow(std::size_t count);
    std::size_t workerCount() const;
    void run(Task task);
    // Returns once no task is queued or running.
    void waitUntilIdle();

private:
    struct Workers;
    std::unique_ptr<Workers> workers;
};

// Runs the first task queued on any pool of a build without threads, for a back end whose frame
// has time left; answers whether there was one. With threads tasks run on their workers, and
// this runs none.
bool run_one_queued_task();
