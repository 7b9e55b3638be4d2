#pragma once
// The limits the kit holds a run to: how large a file of each kind it reads, how large a picture
// it decodes, and how much of its memory the shown foregrounds may take. The program gives them
// to the run's KitServices (platform/kit_services.h) at start, before anything is loaded.

#include <cstdint>

// How the memory a picture takes is counted: as this kit stores it, or as the handheld's kit
// would (platform/picture_storage.h).
enum class PictureStorage { desktop, handheld };
// Which characters text shows: every one the font has, or only those the handheld's system
// fonts have (platform/handheld_model.h); the others show nothing and take no room.
enum class GlyphSet { font, handheld };

struct KitSettings {
    // The largest file of each kind that is read; a larger one is refused unread.
    uint64_t largest_info_file = 1u << 20;
    uint64_t largest_script_file = 256u << 20;
    uint64_t largest_picture_file = 256u << 20;
    uint64_t largest_pad_script = 64u << 20;
    // Pictures past these are refused from their headers, before any pixel is allocated.
    uint64_t largest_picture_side = 8192;
    uint64_t largest_picture_area = 40'000'000;
    // The pixels a JPEG's scans may decode together: each scan is a pass over the whole picture,
    // and real encoders write about ten. This is the work of 100 scans of 4096 x 4096.
    uint64_t largest_jpeg_scan_work = 100ull * 4096 * 4096;
    // The largest picture that loads into video memory (location 1, 9, 0x11) and into main
    // memory (any other), counted by `storage`; a larger one is refused from its header, before
    // any pixel is allocated. 0: no such bound.
    uint64_t largest_video_memory_picture = 0;
    uint64_t largest_main_memory_picture = 0;
    // The memory the shown foregrounds may take together, counted by `storage`.
    uint64_t foreground_budget = 0;
    PictureStorage storage = PictureStorage::desktop;
    GlyphSet glyphs = GlyphSet::font;
    // The pixel bytes of the pictures decoded ahead and not yet taken, scaled copies included;
    // past it the oldest finished go, the newest staying alone at 0.
    uint64_t lookahead_budget = 0;
    // The pixel bytes that the decodes running on the workers may hold together, each counted by
    // its picture's size as its header gives it: one that would take more waits for those running
    // to end, unless none runs. 0: no bound.
    uint64_t decode_memory_budget = 0;
    // The pixel bytes of the finished pictures kept for load_scaled_image; 0 keeps none, and
    // a smaller budget drops the least recently used at the next call.
    uint64_t picture_cache_budget = 0;
    // The kit's threads that decode pictures ahead, and those of a page being turned side by
    // side; with one, a page turned decodes its pictures one after another on the program's
    // thread. They start at the first decode asked for, and more start if the setting grows.
    // Each decode runs with a copy of the settings in force when it was asked for.
    int decode_workers = 1;
};

// This kit's own figures: a frame of foregrounds within the budget stays inside a frame's time.
KitSettings desktop_kit_settings();
// The desktop's for a run without a window, held to a smaller peak: its pictures decode side by
// side only as far as that leaves room.
KitSettings headless_kit_settings();
// The handheld's: foregrounds live in the video memory its display buffers leave free, counted
// as its kit stores them; a picture loads only where it fits beside the display buffers, or
// beside the program and the play screen's background in main memory.
KitSettings handheld_kit_settings();

// The settings on this thread: those of the run's KitServices on the program's thread, those a
// decode was asked with on a worker, and the desktop's where nothing set any.
const KitSettings& kit_settings();

// Makes settings those that kit_settings() gives on this thread while it lives; the ones before
// come back when it goes. settings outlives it.
class KitSettingsOnThisThread {
public:
    explicit KitSettingsOnThisThread(const KitSettings& settings);
    ~KitSettingsOnThisThread();
    KitSettingsOnThisThread(const KitSettingsOnThisThread&) = delete;
    KitSettingsOnThisThread& operator=(const KitSettingsOnThisThread&) = delete;

private:
    const KitSettings* before;
};
