#pragma once
// What the kit keeps for one run: its settings, the pictures decoding ahead and the cache of
// finished pictures. The program, or a test, makes one on its thread; the kit's calls on that
// thread use it while it lives. A thread without one decodes each picture as it is asked for,
// with nothing kept, under the desktop's settings.

#include "platform/decode/picture_cache.h"
#include "platform/decode/picture_lookahead.h"
#include "platform/kit_settings.h"
#include "platform/owning_thread.h"

class KitServices {
public:
    explicit KitServices(const KitSettings& settings);
    // The services made before on this thread, if any, are the kit's again.
    ~KitServices();
    KitServices(const KitServices&) = delete;
    KitServices& operator=(const KitServices&) = delete;

    const KitSettings& settings() const;
    // From the next call on; decodes asked for already keep the settings they were asked with.
    // On the thread that made the services only.
    void setSettings(const KitSettings& settings);
    PictureLookahead& lookahead();
    PictureCache& cache();

private:
    const OwningThread owner;
    KitSettings currentSettings;
    const KitSettingsOnThisThread settingsInForce;
    KitServices* const before;
    PictureCache pictureCache;
    // Last, so that its workers stop before anything else goes.
    PictureLookahead pictureLookahead;
};

// The newest services made on this thread and still alive; null where there are none.
KitServices* kit_services();
