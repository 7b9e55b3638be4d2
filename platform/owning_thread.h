#pragma once
// The thread that made an object whose state has no lock, and a check that it is the caller's.

#include <cassert>
#include <thread>

class OwningThread {
public:
    void check() const { assert(std::this_thread::get_id() == owner); }

private:
    const std::thread::id owner = std::this_thread::get_id();
};
