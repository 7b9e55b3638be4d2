// Clearing, rectangles and pictures onto the back buffer, all composited by pixman.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>

#include <pixman.h>

#include "platform/kit.h"
#include "platform/raster/image_pixels.h"
#include "platform/raster/page_layers.h"
#include "platform/raster/pixel_format.h"
#include "platform/raster/screen.h"
#include "platform/trace.h"

namespace {

// A span of pixels [start, end), empty when end <= start.
struct Span {
    int64_t start;
    int64_t end;
    bool empty() const { return end <= start; }
};

// [start, end) cut to [0, limit).
Span clipped(int64_t start, int64_t end, int limit) {
    // A span that lies wholly outside the limit comes out with its end at or before its start, so
    // the callers' empty() test catches it: [500, 520) against 480 becomes [500, 480), and [-20,
    // -5) becomes [0, -5).
    return {std::max<int64_t>(start, 0), std::min<int64_t>(end, limit)};
}

// Corners given in reverse order make an empty span, so such a rectangle draws nothing.
void fill_rect(int x0, int y0, int x1, int y1, uint32_t colour) {
    const Span columns = clipped(x0, x1, screen_width);
    const Span rows = clipped(y0, y1, screen_height);
    if (columns.empty() || rows.empty()) {
        return;
    }
    // PIXMAN_OP_OVER expects premultiplied colour; straight channels would come out too bright
    // wherever alpha is below 255.
    const pixman_color_t fill = premultiplied_colour(colour);
    const pixman_box32_t box{static_cast<int32_t>(columns.start), static_cast<int32_t>(rows.start),
                             static_cast<int32_t>(columns.end), static_cast<int32_t>(rows.end)};
    pixman_image_fill_boxes(PIXMAN_OP_OVER, screen_target(), &fill, 1, &box);
}

void blend_image(const Image& image) {
    // The right and bottom edges are added in 64 bits, so a position near the largest int cannot
    // overflow before it is clipped.
    const Span columns = clipped(image.x, static_cast<int64_t>(image.x) + image.width, screen_width);
    const Span rows = clipped(image.y, static_cast<int64_t>(image.y) + image.height, screen_height);
    if (columns.empty() || rows.empty() || !image.pixels->picture) {
        return;
    }
    ImagePixels& store = *image.pixels;
    if (image.format == pixel_format_5551) {
        // The copy lives in the pixel store, so images that share the store share it too. It is
        // made once and not refreshed: pixels written to the store after the first draw do not
        // reach the screen.
        if (!store.opaqueCopy) {
            store.opaqueCopy = std::make_unique<OpaqueCopy>(store, image.width, image.height);
        }
        store.opaqueCopy->draw(
            screen_target(), image.x, image.y, static_cast<int32_t>(columns.start - image.x),
            static_cast<int32_t>(rows.start - image.y), static_cast<int32_t>(columns.start),
            static_cast<int32_t>(rows.start), static_cast<int32_t>(columns.end - columns.start),
            static_cast<int32_t>(rows.end - rows.start));
        return;
    }
    // What clipping cuts off at the left or top is skipped in the source as well. An image 100
    // wide at x = -30 has columns [0, 70), so 70 pixels are read from source column 30 and land at
    // screen column 0.
    pixman_image_composite32(
        PIXMAN_OP_OVER, store.picture.get(), nullptr, screen_target(),
        static_cast<int32_t>(columns.start - image.x), static_cast<int32_t>(rows.start - image.y), 0, 0,
        static_cast<int32_t>(columns.start), static_cast<int32_t>(rows.start),
        static_cast<int32_t>(columns.end - columns.start), static_cast<int32_t>(rows.end - rows.start));
}

}  // namespace

// Goes straight to the drawing helpers, past take_page_layer, so a layer being composed is not
// handed back to the page.
void draw_page_layer(const PageLayer& layer) {
    if (layer.image != nullptr) {
        blend_image(*layer.image);
    } else {
        fill_rect(layer.x0, layer.y0, layer.x1, layer.y1, layer.colour);
    }
}

// Fills the back buffer at once: unlike the rectangle and image calls, it is not offered to
// take_page_layer.
void clear_screen(uint32_t colour) {
    if (std::ostream* trace = kit_trace()) {
        *trace << "clear ";
        write_trace_colour(*trace, colour);
        *trace << '\n';
    }
    // The screen has no alpha: the colour's own RGB replaces every pixel.
    const pixman_color_t opaque = premultiplied_colour(colour | 0xFF000000u);
    const pixman_box32_t whole{0, 0, screen_width, screen_height};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, screen_target(), &opaque, 1, &whole);
}

void draw_filled_rect(int x0, int y0, int x1, int y1, uint32_t colour) {
    if (std::ostream* trace = kit_trace()) {
        *trace << "rect " << x0 << ' ' << y0 << ' ' << x1 << ' ' << y1 << ' ';
        write_trace_colour(*trace, colour);
        *trace << '\n';
    }
    // The trace line is written before this choice and before clipping, so it appears with the
    // caller's own coordinates whether the rectangle is taken, drawn or wholly off the screen.
    if (!take_page_layer({nullptr, x0, y0, x1, y1, colour})) {
        fill_rect(x0, y0, x1, y1, colour);
    }
}

void draw_image(const Image* image) {
    if (image == nullptr) {
        return;
    }
    if (std::ostream* trace = kit_trace()) {
        *trace << "image " << image->x << ' ' << image->y << ' ' << image->width << ' ' << image->height
               << '\n';
    }
    // The layer carries a bare pointer and no share in the image, so the image must stay alive for
    // as long as the layer is in use.
    if (!take_page_layer({image, image->x, image->y, 0, 0, 0})) {
        blend_image(*image);
    }
}
