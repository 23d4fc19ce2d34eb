#include "scenes/StoredSettings.h"

#include "effects/SettingsApplier.h"

namespace trelm {

std::vector<SceneEntry> withStoredSettings(std::vector<SceneEntry> scenes) {
    for (SceneEntry& entry : scenes) {
        // After the scene's own objects, so it comes last among the roots a scenario lists.
        entry.build = [build = std::move(entry.build)](Scene& s) {
            if (build) build(s);
            s.create("Settings").addComponent<SettingsApplier>();
        };
    }
    return scenes;
}

}
