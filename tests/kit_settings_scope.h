#pragma once
// Holds the kit settings a test sets and brings back the ones before when it ends.

#include "platform/kit_settings.h"

class KitSettingsScope {
public:
    explicit KitSettingsScope(const KitSettings& settings) : before(kit_settings()) {
        set_kit_settings(settings);
    }
    ~KitSettingsScope() { set_kit_settings(before); }
    KitSettingsScope(const KitSettingsScope&) = delete;
    KitSettingsScope& operator=(const KitSettingsScope&) = delete;

private:
    KitSettings before;
};
