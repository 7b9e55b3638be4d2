/*
 * A thread-local pointer leads the kit's free functions to the services object of the calling
 * thread. Each object saves the pointer it replaces and puts it back when destroyed, so objects on
 * one thread must go in the reverse order of their making. Where the pointer is null, the free
 * functions do nothing or return zero.
 */
#include "platform/kit_services.h"

#include "platform/file_stamp.h"

namespace {

thread_local KitServices* services_on_this_thread = nullptr;

}  // namespace

// settingsInForce keeps the address it is given, so it gets the member currentSettings and not the
// parameter, which may not outlive this call.
KitServices::KitServices(const KitSettings& settings)
    : currentSettings(settings),
      settingsInForce(currentSettings),
      before(services_on_this_thread),
      pictureCache(currentSettings),
      pictureLookahead(currentSettings) {
    services_on_this_thread = this;
}

KitServices::~KitServices() {
    services_on_this_thread = before;
}

const KitSettings& KitServices::settings() const {
    return currentSettings;
}

void KitServices::setSettings(const KitSettings& settings) {
    owner.check();
    // Assigned in place: settingsInForce points at this same object, so kit_settings() on this
    // thread gives the new values at once.
    currentSettings = settings;
}

PictureLookahead& KitServices::lookahead() {
    return pictureLookahead;
}

PictureCache& KitServices::cache() {
    return pictureCache;
}

KitServices* kit_services() {
    return services_on_this_thread;
}

// The kit's calls that reach the run's services: without any, nothing is decoded ahead or kept.

void prefetch_image(std::string_view path, int format, DecodeStart start) {
    if (KitServices* services = kit_services()) {
        services->lookahead().prefetch(path, format, {}, start);
    }
}

// A picture the cache of finished pictures holds is not decoded at all.
void prefetch_scaled_image(std::string_view path, int format, int width, int height, int scaled_format,
                           DecodeStart start) {
    KitServices* services = kit_services();
    // The || stops at null services, so neither the cache nor file_stamp is reached then.
    if (services == nullptr ||
        services->cache().holds({path, file_stamp(path), format, scaled_format}, {width, height})) {
        return;
    }
    services->lookahead().prefetch(path, format, {width, height, scaled_format}, start);
}

void wait_for_image_lookahead() {
    if (KitServices* services = kit_services()) {
        services->lookahead().finish();
    }
}

std::size_t lookahead_bytes_kept() {
    KitServices* services = kit_services();
    return services ? services->lookahead().bytesKept() : 0;
}

int take_most_decodes_asked_at_once() {
    KitServices* services = kit_services();
    return services ? services->lookahead().takeMostKept() : 0;
}

int picture_cache_hits() {
    KitServices* services = kit_services();
    return services ? services->cache().hits() : 0;
}

int picture_cache_misses() {
    KitServices* services = kit_services();
    return services ? services->cache().misses() : 0;
}
