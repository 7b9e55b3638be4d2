#pragma once
// The bytes of one picture file as a decoder reads them: from the start, in pieces, as far as the
// decoder asks. Its first bytes may be looked at before they are read, so that a header is
// checked before any more of the file is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class PictureInput {
public:
    virtual ~PictureInput() = default;

    // The first `count` bytes, fewer where the data is shorter; read ahead and kept for read().
    std::string_view start(std::size_t count);
    // Up to `count` bytes at the place reached, fewer only where the data ends.
    std::size_t read(void* data, std::size_t count);
    // Passes over up to `count` bytes; answers how many it passed.
    uint64_t skip(uint64_t count);
    // The data ended where the decoder asked for more.
    bool ranOut() const { return endReached; }

protected:
    PictureInput() = default;
    PictureInput(const PictureInput&) = default;
    PictureInput& operator=(const PictureInput&) = default;

    virtual std::size_t readSome(void* data, std::size_t count) = 0;
    virtual uint64_t skipSome(uint64_t count) = 0;

private:
    std::string ahead;
    std::size_t aheadRead = 0;
    bool endReached = false;
};

// Bytes already in memory.
class BytesInput final : public PictureInput {
public:
    explicit BytesInput(std::string_view bytes) : bytes(bytes) {}

private:
    std::size_t readSome(void* data, std::size_t count) override;
    uint64_t skipSome(uint64_t count) override;

    std::string_view bytes;
    std::size_t offset = 0;
};
