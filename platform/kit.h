#pragma once
// The graphics kit as the program sees it: set-up, the pad, pictures, fonts, drawing and frame
// pacing. The names are the handheld kit's own; one software renderer draws into a 480 x 272
// 16-bit 5:6:5 double-buffered screen, and a back end (platform/backend.h) shows the frames.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fault.h"

constexpr int screen_width = 480;
constexpr int screen_height = 272;

// Pad bits, as the handheld reports them.
constexpr uint32_t pad_select = 0x1;
constexpr uint32_t pad_start = 0x8;
constexpr uint32_t pad_up = 0x10;
constexpr uint32_t pad_right = 0x20;
constexpr uint32_t pad_down = 0x40;
constexpr uint32_t pad_left = 0x80;
constexpr uint32_t pad_l = 0x100;
constexpr uint32_t pad_r = 0x200;
constexpr uint32_t pad_triangle = 0x1000;
constexpr uint32_t pad_circle = 0x2000;
constexpr uint32_t pad_cross = 0x4000;
constexpr uint32_t pad_square = 0x8000;
constexpr uint32_t pad_home = 0x10000;

// Pixel formats of images and of the screen.
constexpr int pixel_format_5650 = 0;  // 16-bit 5:6:5, no alpha
constexpr int pixel_format_5551 = 1;  // 16-bit 5:5:5:1, one bit of alpha
constexpr int pixel_format_8888 = 3;  // 32-bit 8:8:8:8

// The button words of the last read_keys, and the auto-repeat and analog settings it uses.
struct KeyState {
    uint32_t held = 0;             // buttons down at the last read
    uint32_t pressed = 0;          // buttons that went down at the last read (and auto-repeats)
    uint32_t released = 0;         // buttons that went up at the last read
    uint32_t last_held = 0;        // the button word of the previous read
    int autorepeat_init = 0;       // reads of an unchanged word before the first repeat
    int autorepeat_interval = 0;   // reads between later repeats
    uint32_t autorepeat_mask = 0;  // buttons that repeat
    int autorepeat_counter = 0;    // reads since the button word last changed
    int analog_to_dpad = 0;        // stick deflection (of +-128) that counts as a direction; 0 = off
    uint8_t analog_x = 128;        // the stick at the last read, 0 to 255, 128 at rest
    uint8_t analog_y = 128;
};

struct ImagePixels;  // the pixel store of an image (platform/raster)

// A picture in one of the pixel formats. width and height are fixed when it is made; x and y
// are where draw_image puts its top left corner. Its pixels are its own, or shared with the
// other images load_scaled_image made of the same picture; they do not change once the kit
// has handed the image out.
struct Image {
    Image(uint16_t width, uint16_t height, int format);
    // An image over pixels of that size and format, which it keeps alive with the others.
    Image(uint16_t width, uint16_t height, int format, std::shared_ptr<ImagePixels> pixels);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    uint16_t width;
    uint16_t height;
    int32_t x = 0;
    int32_t y = 0;
    int format;
    std::shared_ptr<ImagePixels> pixels;
    // Whether live_image_count counts it: decodes made ahead are counted only once load_image
    // hands them to the program.
    bool counted = false;
};

struct FontFace;  // the glyph source and glyph cache of a font (platform/font)

// A loaded font with its drawing style. char_height is the line spacing in pixels.
struct Font {
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int char_height = 0;
    std::string name;  // the font file's name without its folder, as the trace shows it
    float size = 1.0f;
    uint32_t colour = 0xFFFFFFFF;
    uint32_t shadow = 0xFF000000;
    uint32_t options = 0;
    std::unique_ptr<FontFace> face;
};

void delete_image(Image* image);
void delete_font(Font* font);

struct ImageDeleter {
    void operator()(Image* image) const { delete_image(image); }
};
struct FontDeleter {
    void operator()(Font* font) const { delete_font(font); }
};
// Owning handles: releasing one calls delete_image or delete_font, exactly once.
using ImageHandle = std::unique_ptr<Image, ImageDeleter>;
using FontHandle = std::unique_ptr<Font, FontDeleter>;

// --- Kit state that the program reads and sets directly ---
extern KeyState keys;
extern int frameskip;
extern int max_frameskip;
extern int vsync;
extern std::atomic<bool> quit;  // set by the exit request; read by the frame loop
extern Font* current_font;      // the font draw_text and text_width use; null when none

// --- Set-up ---
// Resets every kit setting to its default and counts vertical blanks from now on.
void init_kit(uint32_t options);
// Sets up the screen: pixel_format_5650 and double buffering are the only screen this kit has.
void init_graphics(int pixel_format, int double_buffering);
// Option 0x8000 renders the ASCII glyphs of each system font when it is loaded.
void init_font_kit(uint32_t options);

// --- Pad ---
// Samples the back end's pad and updates keys: HOME zeroes every word, the stick adds
// directions past analog_to_dpad, unchanged words repeat the autorepeat_mask buttons, and a
// button the back end says was tapped since its last sample is pressed even if it was held.
void read_keys();

// --- Frames ---
void start_drawing();
void clear_screen(uint32_t colour);
void end_drawing();
void end_frame();
// Shows the finished frame and waits for the vertical blank that paces 60 frames a second.
// Answers non-zero when the frame was late, so that the next frame's drawing is left out; never
// more than max_frameskip - 1 frames in a row.
int sync_frame(int frameskip, int max_frameskip, int vsync);

// --- Pictures ---
// Decodes by the last extension of the path in any case (.png, .jpg, .gif); null for any
// other extension, a missing, broken or oversized file, a picture over the size limits (kit
// settings), or a decode cut short by quit. Location words are accepted and ignored. Where
// confine names a folder, a path that resolves outside it is refused ("a link out of the
// novel's folder"), as the calls below that take it refuse it.
ImageHandle load_image(std::string_view path, int location, int format, std::string_view confine = {});
ImageHandle load_png(std::string_view path, int location, int format);
// As load_png, keeping only the top left part of at most width x height: a picture of which no
// more can ever show costs only what shows. The file is read only as far as that part needs.
ImageHandle load_png_part(std::string_view path, int location, int format, int width, int height,
                          std::string_view confine = {});
// Why the last load_image, load_png or load_png_part on this thread gave null, as the end of a
// log line says it: "no such file", "not a regular file", "larger than 256 MiB", "not a PNG
// file", "8193 x 16 pixels, over the picture limits", "truncated", ...; empty after a picture.
std::string image_load_failure();
// The kind of that refusal; Fault::none after a load that gave a picture.
Fault image_load_fault();
// A copy scaled to width x height: area-averaged when shrinking, bilinear when enlarging.
// Null for a null source, a size of 0, or a size over 4096 on a side.
ImageHandle scale_image_copy(const Image* source, int location, int width, int height, int format);
// Decoding ahead: prefetch_image starts decoding the file on one of the kit's worker threads
// as load_image(path, any location, format) would, and that load_image then takes the decode
// (waiting for it if it is still running) instead of decoding again, as long as the file is
// unchanged since. The pixels are the same either way, and a decode kept ahead is not counted
// by live_image_count until load_image hands it out. At most image_lookahead_limit decodes are
// kept, and no more finished ones than kit_settings().lookahead_budget bytes hold, the oldest
// dropped first; paths load_image would refuse are ignored. The kit has
// kit_settings().decode_workers workers, and the decodes they run together hold no more than
// kit_settings().decode_memory_budget bytes, each counted by its header, one alone excepted. The
// decodes and the cache below are those of the run's KitServices (platform/kit_services.h) on
// the calling thread; without one, nothing is kept.
constexpr int image_lookahead_limit = 8;
// ahead: for a page the reader has not turned to yet, while the look-ahead is on. atOnce: for
// the page being turned, whose pictures are all asked for before the first is loaded, so that
// they decode side by side and the page waits for the slowest; asked for even with the
// look-ahead off, and ignored where the kit has a single worker.
enum class DecodeStart { ahead, atOnce };
void prefetch_image(std::string_view path, int format, DecodeStart start = DecodeStart::ahead);
// As prefetch_image, unless the cache of finished pictures (load_scaled_image) holds that copy
// already; the worker then also makes the copy that scale_image_copy(the loaded image, any
// location, width, height, scaled_format) gives and keeps that copy alone, which the
// load_scaled_image call asking for it hands out instead of decoding and scaling again. A copy
// smaller than a picture whose rows arrive top down (any but an interlaced PNG or GIF frame, or a
// progressive JPEG) is made as they arrive, without the picture held whole, and such a decode
// counts against decode_memory_budget as its band of rows and the copy. A load_image of that
// picture decodes it anew.
void prefetch_scaled_image(std::string_view path, int format, int width, int height, int scaled_format,
                           DecodeStart start = DecodeStart::ahead);
// The size of a scaled copy, and how the player sizes one from the picture's own size.
struct ScaledSize {
    int width = 0;
    int height = 0;
};
using ScaledSizeFor = std::function<ScaledSize(int width, int height)>;
// The picture the player shows: scale_image_copy(load_image(path, location, format), location,
// size_for(its width, its height), scaled_format), with the loaded picture's size in source; a
// copy smaller than the picture is made as its rows arrive where they arrive top down, with the
// same bytes. The finished copies made last are kept (kit_settings().picture_cache_budget bytes
// of them, by path, file status, formats and size), and one asked for again while its file is
// unchanged is copied from there without decoding. One asked for while the program still holds
// an image load_scaled_image made of the same file, unchanged, formats and size shares that
// image's pixels. Null as those calls give null, with the reason in image_load_failure.
ImageHandle load_scaled_image(std::string_view path, int location, int format, int scaled_format,
                              const ScaledSizeFor& size_for, ScaledSize* source,
                              std::string_view confine = {});
// The width and height that load_image gives the picture, read from its header alone; false for
// a path load_image refuses by its extension or its header. Its pixels may still fail to decode.
bool read_image_size(std::string_view path, int* width, int* height, std::string_view confine = {});
// Blends the image onto the screen at its x and y by its alpha.
void draw_image(const Image* image);
// Blends colour (0xAABBGGRR) over [x0, x1) x [y0, y1).
void draw_filled_rect(int x0, int y0, int x1, int y1, uint32_t colour);

// --- Fonts and text ---
// Paths beginning "flash0:/" name the console's system fonts (ltn0.pgf, ltn8.pgf, ...); where
// no such file can be read the kit gives a substitute of the same metrics. Null when nothing
// can be loaded.
FontHandle load_font(std::string_view path);
// A font whose every character advances `advance` pixels on lines `char_height` apart, drawn
// from the kit's own glyphs: the fallback when no font can be loaded, and the font of tests.
FontHandle make_fixed_font(int char_height, int advance);
void set_font_style(Font* font, float size, uint32_t colour, uint32_t shadow, uint32_t options);
void set_font(Font* font);
// Draws text (UTF-8; other bytes as Latin-1) in current_font with y the top of the line.
void draw_text(int x, int y, std::string_view text);
// The width in pixels that draw_text gives the text; 0 without a current font.
int text_width(std::string_view text);

// --- Observation, for the headless back end and tests ---
// Every drawing call of every frame is written to this stream as one line; null stops it.
void set_trace(std::ostream* trace);
// Images made and not yet deleted.
int live_image_count();
// The bytes the pixels of every image alive take, the decodes kept ahead and the cache's
// included; pixels that images share are counted once.
std::size_t live_pixel_bytes();
// The pixel bytes of the finished decodes the look-ahead keeps, scaled copies included.
std::size_t lookahead_bytes_kept();
// load_scaled_image calls served from the cache of finished pictures, and those that made theirs.
int picture_cache_hits();
int picture_cache_misses();
// How often the look-ahead served load_image and load_scaled_image since the program started:
// decodes count the pictures decoded, scales the copies load_scaled_image made; hits were handed
// one made ahead, misses decoded or scaled themselves.
struct LookaheadCount {
    uint64_t hits = 0;
    uint64_t misses = 0;
};
LookaheadCount lookahead_decodes();
LookaheadCount lookahead_scales();
// The most decodes asked for and not yet handed out at one moment since the last call: a page
// whose pictures were all asked for at its turn shows them all at once.
int take_most_decodes_asked_at_once();
// Returns once every decode asked for ahead, and still kept, has finished on the workers.
void wait_for_image_lookahead();
// The pixel at (x, y) of the screen being drawn, as 5:6:5.
uint16_t screen_pixel(int x, int y);
// The 480 x 272 5:6:5 pixels that the display shows now (the last finished frame).
const uint16_t* displayed_frame();
