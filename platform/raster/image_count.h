#pragma once
// What live_image_count counts: images made for the program. The look-ahead workers decode
// pictures before the program asks for them; those count from the moment load_image hands
// them out, so that a picture decoded ahead and never asked for leaves the count alone.

struct Image;

// Images made on the calling thread from now on are left out of live_image_count.
void stop_counting_new_images_on_this_thread();
// Counts an image that was left out; an image counted already stays counted once.
void count_image(Image& image);
// Leaves a counted image out from now on, as one the kit keeps for itself.
void uncount_image(Image& image);
