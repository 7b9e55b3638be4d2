/*
 * Sends decoded rows to a scaler or a whole image, a choice the constructor makes once and store
 * and finish follow. finish moves the image out, so it comes last. decoding_bytes estimates the
 * memory from the header beforehand, so the look-ahead can delay a decode.
 */
#include "platform/decode/picture_rows.h"

#include "platform/picture_storage.h"
#include "platform/raster/pixel_format.h"

namespace {

std::unique_ptr<RowScaler> scaler_for(int width, int height, const DecodeRequest& request, bool in_order) {
    if (!in_order || !request.scaleTo) {
        return nullptr;
    }
    const ScaleTarget target = request.scaleTo(width, height);
    return RowScaler::make(width, height, request.format, target.width, target.height, target.format);
}

}  // namespace

std::size_t decoding_bytes(const PictureSize& size, int format, const ScaleTarget& scale) {
    const int band =
        size.rowsInOrder && scale.width > 0
            ? RowScaler::bandHeight(size.width, size.height, format, scale.width, scale.height, scale.format)
            : 0;
    // The copy is held beside the band, or beside the whole picture while it is made from it.
    const std::size_t copy =
        scale.width > 0 ? decoded_picture_bytes(scale.width, scale.height, scale.format) : 0;
    // Zero also covers rows out of order and a request without a scale target.
    if (band == 0) {
        return decoded_picture_bytes(size.width, size.height, format) + copy;
    }
    return decoded_picture_bytes(size.width, band, format) + copy;
}

PictureRows::PictureRows(int width, int height, const DecodeRequest& request, bool in_order)
    : width(width), height(height), scaler(scaler_for(width, height, request, in_order)) {
    if (!scaler) {
        // The casts keep 16 bits: a side of 65536 would become 0, so decode_png clamps its sizes
        // first.
        image.reset(new Image(static_cast<uint16_t>(width), static_cast<uint16_t>(height), request.format));
    }
}

void PictureRows::store(int y, const uint8_t* rgba) {
    if (scaler) {
        // y is not passed on, so rows must arrive top down, once each.
        scaler->add(rgba);
    } else {
        store_rgba_row(*image, y, rgba);
    }
}

DecodedPicture PictureRows::finish() {
    if (!scaler) {
        // Any scale target is still unapplied here; decodeNext then makes the copy itself.
        return {std::move(image), {}};
    }
    DecodedPicture decoded;
    decoded.scaled = scaler->finish();
    // The source's size, which the scaled copy cannot tell.
    decoded.size = {width, height};
    if (!decoded.scaled) {
        decoded.failure = {Fault::tooLargeToScale, "too large to scale"};
    }
    return decoded;
}
