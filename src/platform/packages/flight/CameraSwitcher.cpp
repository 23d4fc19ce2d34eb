/*
 * Keeps one view of a list showing by sending both the start and each switch through the same
 * wrapping selection.
 */
#include "platform/packages/flight/CameraSwitcher.h"

#include "platform/core/GameObject.h"

namespace trelm {

void CameraSwitcher::declare(Declare<CameraSwitcher>& d) {
    d.field("cameras", &CameraSwitcher::cameras);
    d.field("current", &CameraSwitcher::current);
    d.op("SwitchCameras", &CameraSwitcher::SwitchCameras);
}

void CameraSwitcher::start() { show(current); }

void CameraSwitcher::SwitchCameras() { show(current + 1); }

void CameraSwitcher::show(int index) {
    const int n = static_cast<int>(cameras.size());
    if (n == 0) return;
    // The second modulo lifts a negative remainder into range: with 3 cameras, 3 becomes 0 and -1
    // becomes 2.
    current = ((index % n) + n) % n;
    // Off first, so two views are never on at once.
    for (int i = 0; i < n; ++i)
        if (i != current) cameras[static_cast<std::size_t>(i)]->setActive(false);
    cameras[static_cast<std::size_t>(current)]->setActive(true);
}

}
