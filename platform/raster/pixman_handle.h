#pragma once
// One owning reference to a pixman picture.

#include <memory>

#include <pixman.h>

struct PixmanImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImageHandle = std::unique_ptr<pixman_image_t, PixmanImageUnref>;
