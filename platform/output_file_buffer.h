#pragma once
// The buffer of an output stream onto a file that keeps the system's reason for its first failed write, so
// that a message about it can name the reason even after later calls changed errno.

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

class OutputFileBuffer : public std::streambuf {
public:
    OutputFileBuffer() { setp(buffer.data(), buffer.data() + buffer.size()); }
    ~OutputFileBuffer() override;
    OutputFileBuffer(const OutputFileBuffer&) = delete;
    OutputFileBuffer& operator=(const OutputFileBuffer&) = delete;

    // Opens the file for writing, made or emptied; false with the reason kept where it cannot be.
    bool open(const std::string& path);
    // Writes what is buffered and closes the file; false where any write or the close failed.
    bool close();
    // The system's reason for the first failure, or empty.
    const std::string& fault() const { return reason; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    bool writeBuffered();
    void keepFault(int error);

    std::array<char, 1 << 16> buffer{};
    std::string reason;
    int descriptor = -1;
};
