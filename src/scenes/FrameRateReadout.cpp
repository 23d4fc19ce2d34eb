/*
 * Creates the readout in every case and only enables or disables its component: the stored number
 * is clamped to the setting's range first, and 1 means on.
 */
#include "scenes/FrameRateReadout.h"

#include <algorithm>

#include "effects/fpsDisplay.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

fpsDisplay& addFrameRateReadout(Scene& scene) {
    const keys::IntSetting& setting = keys::ShowFrameRate;
    const int stored = scene.engine().service<StoreService>().store().getInt(setting);
    auto& readout = scene.create("FrameRate").addComponent<fpsDisplay>();
    readout.setEnabled(std::clamp(stored, setting.min, setting.max) == 1);
    return readout;
}

}
