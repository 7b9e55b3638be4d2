/*
 * Draws page pictures as a grid with the screen as the canvas and copies the result into one large
 * pixel buffer for the PNG. contactSheetLayout fixes the grid, and writeContactSheet then loads
 * one row of pages at a time and gives it to SheetPixels, so only that row's pictures are held at
 * once. A sheet may be wider than the screen, so each row is drawn several times, shifted left by
 * one screen width each time. Capacity and file names come from the same limits as the layout.
 */
#include "author/storyboard/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "author/storyboard/storyboard_pages.h"
#include "platform/decode/png_writer.h"
#include "platform/kit.h"
#include "player/play_state.h"

namespace {

constexpr int cell_width = screen_width / 2;
constexpr int cell_height = screen_height / 2;
constexpr int label_height = 20;
constexpr int gap = 8;
constexpr int column_width = cell_width + gap;
// A row of the sheet: the gap above the pages, the pages, their numbers.
constexpr int band_height = gap + cell_height + label_height;
constexpr uint32_t sheet_colour = 0xFF302C2A;
constexpr uint32_t error_colour = 0xFF5555FF;
constexpr int error_frame = 3;

// Each column carries the gap on its right, so only the leftmost gap is taken off first. With a
// screen 480 pixels wide, a column takes 248, and 4088 / 248 gives 16 columns.
constexpr int most_columns = (contact_sheet_limit - gap) / column_width;
constexpr int most_rows = (contact_sheet_limit - gap) / band_height;

// A row is drawn with the gap below it, which is the top of the next row or the sheet's bottom.
constexpr int drawn_height = band_height + gap;
static_assert(drawn_height <= screen_height, "a row of the sheet is drawn on the screen at once");

// The sheet's pixels, drawn a row of pages at a time on the screen in slices as wide as the
// screen, each read back into its place.
class SheetPixels {
public:
    SheetPixels(const ContactSheetLayout& layout, const Font* labelFont)
        : layout(layout),
          labelFont(labelFont),
          pixels(static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(layout.height)) {}

    // Rows must be drawn from the top down. The gap below a row is the top gap of the next one,
    // where the error frames of that row reach in, and drawing the upper row later would wipe them
    // out.
    void drawRow(int row, const std::vector<ImageHandle>& cells, const std::vector<uint64_t>& numbers,
                 const std::set<uint64_t>& marked) {
        const int top = row * band_height;
        // A sheet 1000 pixels wide on a screen of 480 takes slices at 0, 480 and 960, the last one
        // 40 wide.
        for (int sliceX = 0; sliceX < layout.width; sliceX += screen_width) {
            start_drawing();
            clear_screen(sheet_colour);
            for (std::size_t column = 0; column < cells.size(); ++column) {
                // The column's place on the sheet less the slice's start may be negative: a page
                // across the edge of two slices is drawn in both, and each gives its part.
                drawCell(cells[column].get(), numbers[column],
                         gap + static_cast<int>(column) * column_width - sliceX,
                         marked.contains(numbers[column]));
            }
            end_drawing();
            const int sliceWidth = std::min(screen_width, layout.width - sliceX);
            // For the last row, top + drawn_height is exactly the sheet's height, so the copy ends
            // with the buffer.
            for (int y = 0; y < drawn_height; ++y) {
                uint16_t* line = pixels.data() + static_cast<std::size_t>(top + y) * layout.width + sliceX;
                for (int x = 0; x < sliceWidth; ++x) {
                    line[x] = screen_pixel(x, y);
                }
            }
        }
    }

    const uint16_t* data() const { return pixels.data(); }

private:
    void drawCell(Image* cell, uint64_t number, int x, bool marked) {
        // The margin of error_frame keeps a cell whose frame alone reaches into the slice.
        if (x + cell_width + error_frame <= 0 || x - error_frame >= screen_width) {
            return;
        }
        // The frame is a filled rectangle that the picture then covers except for its edge, so it
        // has to be drawn first.
        if (marked) {
            draw_filled_rect(x - error_frame, gap - error_frame, x + cell_width + error_frame,
                             gap + cell_height + error_frame, error_colour);
        }
        // A page without a picture keeps its place and its number.
        if (cell != nullptr) {
            cell->x = x;
            cell->y = gap;
            draw_image(cell);
        }
        const std::string label = std::to_string(number);
        const int labelX = x + (cell_width - text_width(label)) / 2;
        draw_text(labelX, gap + cell_height + (label_height - labelFont->char_height) / 2, label);
    }

    // Held by reference: the layout must outlive this object.
    const ContactSheetLayout& layout;
    const Font* labelFont;
    std::vector<uint16_t> pixels;
};

// The page's picture at half size, or null when its file cannot be read back.
ImageHandle halfSizePage(const std::string& folder, uint64_t page) {
    const ImageHandle full = load_png(folder + "/" + pageFileName(page), 0, pixel_format_5650);
    return scale_image_copy(full.get(), 0, cell_width, cell_height, pixel_format_5650);
}

}  // namespace

ContactSheetLayout contactSheetLayout(std::size_t pages) {
    ContactSheetLayout layout;
    // Width and height match when columns * column_width equals rows * band_height, which gives
    // this root. On a screen of 480 by 272, 12 pages give the root of 12 * 164 / 248, about 2.8,
    // so 3 columns and 4 rows, a sheet of 752 by 664.
    const double square = std::ceil(std::sqrt(static_cast<double>(pages) * band_height / column_width));
    layout.columns = std::clamp(static_cast<int>(square), 1, most_columns);
    // Rounded up for a last row that is not full; no pages still give one row, so the sheet has a
    // size.
    const std::size_t rows = (std::max<std::size_t>(pages, 1) + layout.columns - 1) / layout.columns;
    layout.rows = static_cast<int>(std::min<std::size_t>(rows, most_rows));
    layout.pagesShown = std::min(pages, static_cast<std::size_t>(layout.columns) * layout.rows);
    layout.width = gap + layout.columns * column_width;
    layout.height = gap + layout.rows * band_height;
    return layout;
}

std::size_t contactSheetCapacity() {
    return static_cast<std::size_t>(most_columns) * most_rows;
}

std::vector<std::string> contactSheetNames(const std::string& path, std::size_t pages) {
    const std::size_t sheets =
        std::max<std::size_t>(1, (pages + contactSheetCapacity() - 1) / contactSheetCapacity());
    // The last four characters are dropped as the ending ".png"; a shorter path gives an empty
    // stem.
    const std::string stem = path.substr(0, path.size() - std::min<std::size_t>(path.size(), 4));
    std::vector<std::string> names = {path};
    for (std::size_t sheet = 2; sheet <= sheets; ++sheet) {
        names.push_back(stem + "-" + std::to_string(sheet) + ".png");
    }
    return names;
}

bool writeContactSheet(const std::string& path, const std::string& folder, const std::vector<uint64_t>& pages,
                       const std::set<uint64_t>& marked, std::string& fault) {
    const ContactSheetLayout layout = contactSheetLayout(pages.size());
    FontHandle labelFont = load_font(play_screen_font);
    if (!labelFont) {
        fault = "no font for the page numbers";
        return false;
    }
    // Measuring and drawing text take no font argument, so the font is set before the first row.
    set_font(labelFont.get());
    SheetPixels sheet(layout, labelFont.get());
    for (int row = 0; row < layout.rows; ++row) {
        std::vector<ImageHandle> cells;
        std::vector<uint64_t> numbers;
        const std::size_t first = static_cast<std::size_t>(row) * layout.columns;
        for (std::size_t index = first; index < std::min(layout.pagesShown, first + layout.columns);
             ++index) {
            cells.push_back(halfSizePage(folder, pages[index]));
            numbers.push_back(pages[index]);
        }
        sheet.drawRow(row, cells, numbers, marked);
    }
    return write_png_file(path, sheet.data(), layout.width, layout.height, fault);
}
