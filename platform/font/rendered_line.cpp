#include "platform/font/rendered_line.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include <pixman.h>

#include "platform/font/font_face.h"
#include "platform/font/utf8_reader.h"
#include "platform/kit.h"

namespace {

// A screen line holds a few hundred glyphs; longer texts are never worth keeping.
constexpr std::size_t longest_rendered_text = 1024;
// Text rarely piles more than two glyphs on one pixel; past this, glyph by glyph is cheaper.
constexpr int deepest_layering = 4;

struct Box {
    int x0 = INT_MAX;
    int y0 = INT_MAX;
    int x1 = INT_MIN;
    int y1 = INT_MIN;

    bool meets(const Box& other) const {
        return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
    }
    void add(const Box& other) {
        x0 = std::min(x0, other.x0);
        y0 = std::min(y0, other.y0);
        x1 = std::max(x1, other.x1);
        y1 = std::max(y1, other.y1);
    }
};

// A glyph's mask where the line puts it, and the layer it goes into.
struct Placement {
    pixman_image_t* mask;
    Box box;
    int layer;
};

uint8_t coverage_at(pixman_image_t* mask, int x, int y) {
    const auto* row = reinterpret_cast<const uint8_t*>(pixman_image_get_data(mask)) +
                      static_cast<std::ptrdiff_t>(y) * pixman_image_get_stride(mask);
    return row[x];
}

// Whether some pixel has coverage from both glyphs. Boxes of neighbours often meet in rows or
// columns that one of them leaves empty, and blending nothing changes no pixel.
bool covers_with(const Placement& first, const Placement& second) {
    if (!first.box.meets(second.box)) {
        return false;
    }
    const int x0 = std::max(first.box.x0, second.box.x0);
    const int x1 = std::min(first.box.x1, second.box.x1);
    const int y0 = std::max(first.box.y0, second.box.y0);
    const int y1 = std::min(first.box.y1, second.box.y1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (coverage_at(first.mask, x - first.box.x0, y - first.box.y0) != 0 &&
                coverage_at(second.mask, x - second.box.x0, y - second.box.y0) != 0) {
                return true;
            }
        }
    }
    return false;
}

Box box_of(const Glyph& glyph, int pen) {
    const int x = pen + glyph.left;
    return {x, glyph.top, x + pixman_image_get_width(glyph.mask.get()),
            glyph.top + pixman_image_get_height(glyph.mask.get())};
}

// The layer after the latest one holding a glyph that covers a pixel with this one.
int layer_for(const Placement& glyph, const std::vector<Placement>& earlier) {
    int layer = 0;
    for (const Placement& placement : earlier) {
        if (placement.layer >= layer && covers_with(placement, glyph)) {
            layer = placement.layer + 1;
        }
    }
    return layer;
}

// Summing the layer's glyphs with ADD gives each pixel the coverage of the one glyph, if any,
// that covers it.
LineLayer layer_mask(const std::vector<Placement>& placements, int layer) {
    Box extent;
    for (const Placement& placement : placements) {
        if (placement.layer == layer) {
            extent.add(placement.box);
        }
    }
    LineLayer result{extent.x0, extent.y0,
                     PixmanImageHandle(pixman_image_create_bits(PIXMAN_a8, extent.x1 - extent.x0,
                                                                extent.y1 - extent.y0, nullptr, 0))};
    if (!result.mask) {
        return result;
    }
    for (const Placement& placement : placements) {
        if (placement.layer == layer) {
            pixman_image_composite32(PIXMAN_OP_ADD, placement.mask, nullptr, result.mask.get(), 0, 0, 0, 0,
                                     placement.box.x0 - extent.x0, placement.box.y0 - extent.y0,
                                     placement.box.x1 - placement.box.x0,
                                     placement.box.y1 - placement.box.y0);
        }
    }
    return result;
}

}  // namespace

std::size_t RenderedLine::bytes() const {
    std::size_t total = 0;
    for (const LineLayer& layer : layers) {
        total += static_cast<std::size_t>(pixman_image_get_stride(layer.mask.get())) *
                 static_cast<std::size_t>(pixman_image_get_height(layer.mask.get()));
    }
    return total;
}

std::unique_ptr<RenderedLine> render_line(FontFace& face, std::string_view text) {
    if (text.size() > longest_rendered_text) {
        return nullptr;
    }
    const int widest = screen_width + 2 * face.charHeight();
    auto line = std::make_unique<RenderedLine>();
    std::vector<Placement> placements;
    Box extent;
    int layers = 0;
    int pen = 0;
    for (std::size_t position = 0; position < text.size();) {
        line->lastPen = pen;
        const Glyph& glyph = face.glyph(read_character(text, position));
        if (glyph.mask) {
            Placement placement{glyph.mask.get(), box_of(glyph, pen), 0};
            placement.layer = layer_for(placement, placements);
            extent.add(placement.box);
            if (placement.layer >= deepest_layering || extent.x1 - extent.x0 > widest) {
                return nullptr;
            }
            layers = std::max(layers, placement.layer + 1);
            placements.push_back(placement);
        }
        pen += glyph.advance;
        if (pen > widest) {
            return nullptr;
        }
    }
    for (int layer = 0; layer < layers; ++layer) {
        line->layers.push_back(layer_mask(placements, layer));
        if (!line->layers.back().mask) {
            return nullptr;
        }
    }
    return line;
}
