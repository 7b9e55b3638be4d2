#pragma once
// The thread that made an object whose state has no lock, and a check that it is the caller's.

#include <cassert>
#include <thread>

class OwningThread {
public:
    void check() const { assert(std::this_thread::get_id() == owner); }

private:
    // Read only by the check, which a build without asserts leaves out.
    [[maybe_unused]] const std::thread::id owner = std::this_thread::get_id();
};
