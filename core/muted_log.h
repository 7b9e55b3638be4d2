#pragma once

#include <iostream>
#include <streambuf>

// Sends the program's log (standard output) nowhere while it lives, as for a tool that plays a
// novel for what it draws. The lines are still formatted, so a run costs what it costs with the
// log, and none of them is kept.
class MutedLog {
public:
    MutedLog() : saved(std::cout.rdbuf(&sink)) {}
    ~MutedLog() { std::cout.rdbuf(saved); }
    MutedLog(const MutedLog&) = delete;
    MutedLog& operator=(const MutedLog&) = delete;

private:
    class Discard : public std::streambuf {
    protected:
        int_type overflow(int_type character) override { return traits_type::not_eof(character); }
        std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
    };

    Discard sink;
    std::streambuf* saved;
};
