/*
 * Characters gather in a fixed array and go to the descriptor when it fills, on a flush or at
 * close, each time through writeBuffered. The first error stays in reason, which stops further
 * writes and makes later flushes fail. The destructor drops the result of close, so a caller that
 * needs it calls close first.
 */
#include "platform/output_file_buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/replacing_file.h"

OutputFileBuffer::~OutputFileBuffer() {
    close();
}

bool OutputFileBuffer::open(const std::string& path) {
    descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        keepFault(errno);
        return false;
    }
    return true;
}

bool OutputFileBuffer::close() {
    if (descriptor < 0) {
        return false;
    }
    writeBuffered();
    if (::close(descriptor) != 0) {
        keepFault(errno);
    }
    descriptor = -1;
    return reason.empty();
}

OutputFileBuffer::int_type OutputFileBuffer::overflow(int_type character) {
    if (!writeBuffered()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    // Called with eof there is no character to store; not_eof keeps that from reading as a
    // failure.
    return traits_type::not_eof(character);
}

int OutputFileBuffer::sync() {
    return writeBuffered() ? 0 : -1;
}

// After a failure nothing more is written: a closed pipe or a full disk stays so, and the first
// reason is the one worth telling.
bool OutputFileBuffer::writeBuffered() {
    const char* next = pbase();
    const char* const end = pptr();
    // setp moves pptr back to the start, so next and end are taken first.
    setp(buffer.data(), buffer.data() + buffer.size());
    while (reason.empty() && descriptor >= 0 && next < end) {
        const ssize_t written = ::write(descriptor, next, static_cast<std::size_t>(end - next));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            keepFault(written < 0 ? errno : 0);
            break;
        }
        // A write may take less than asked: 4096 of 65536 bytes leaves 61440 for the next pass.
        next += written;
    }
    return reason.empty() && descriptor >= 0;
}

void OutputFileBuffer::keepFault(int error) {
    if (reason.empty()) {
        reason = write_fault_reason(error);
    }
}
