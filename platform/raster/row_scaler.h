#pragma once
// A scaled copy made as a picture's rows arrive, top down, with the bytes scale_image_copy gives
// for the whole picture: it holds only a band of the rows that the filter still reads, and
// scales each run of destination rows once the band holds every row they read.

#include <memory>

#include "platform/kit.h"

class RowScaler {
public:
    // A scaler from width x height pixels stored in source_format to the copy; null where the
    // copy is not smaller than the picture on both sides, or cannot be made so.
    static std::unique_ptr<RowScaler> make(int width, int height, int source_format, int copy_width,
                                           int copy_height, int copy_format);
    // The rows of the picture that make's scaler holds at most; 0 where make gives none.
    static int bandHeight(int width, int height, int source_format, int copy_width, int copy_height,
                          int copy_format);
    ~RowScaler();
    RowScaler(const RowScaler&) = delete;
    RowScaler& operator=(const RowScaler&) = delete;

    // The picture's next row: width straight RGBA pixels, 4 bytes each.
    void add(const uint8_t* rgba);
    // The copy, once every row has been added.
    ImageHandle finish();

private:
    struct Band;
    explicit RowScaler(std::unique_ptr<Band> band);

    std::unique_ptr<Band> band;
};
