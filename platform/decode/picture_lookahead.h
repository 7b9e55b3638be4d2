#pragma once
// The kit's side of decoding ahead (prefetch_image in platform/kit.h): load_image asks here
// first for a decode made ahead.

#include <optional>
#include <string_view>

#include "platform/decode/picture_decoder.h"

// The decode kept for path in format, waiting for it while a worker still decodes it: its
// picture, or why it has none. Nothing when none is kept, when it was cancelled, or when the
// file changed since it was asked for. The decode leaves the kept ones either way.
std::optional<DecodedPicture> take_decoded_ahead(std::string_view path, int format);
