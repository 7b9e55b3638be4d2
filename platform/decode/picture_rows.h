#pragma once
// Where a decoder puts the rows it decodes: into the picture at its own size, or, for a request
// with a scale target whose rows arrive top down once each, straight into the scaled copy (a
// RowScaler), so that the picture is never held whole.

#include <cstddef>
#include <memory>

#include "platform/decode/picture_decoder.h"
#include "platform/kit.h"
#include "platform/raster/row_scaler.h"

// The pixel bytes a decode of a picture of that size, in that format, holds while it runs: a band
// of its rows and the copy where the rows are scaled as they arrive, else the whole picture and
// the copy made from it.
std::size_t decoding_bytes(const PictureSize& size, int format, const ScaleTarget& scale);

class PictureRows {
public:
    // in_order: the decoder gives each row once, top down, as it decodes it; an interlaced or
    // progressive file does not.
    PictureRows(int width, int height, const DecodeRequest& request, bool in_order);

    // Row y: width straight RGBA pixels, 4 bytes each.
    void store(int y, const uint8_t* rgba);
    // The picture, or its scaled copy, once every row is stored.
    DecodedPicture finish();

private:
    int width;
    int height;
    std::unique_ptr<RowScaler> scaler;
    ImageHandle image;  // without a scaler
};
