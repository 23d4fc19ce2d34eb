/*
 * Picks one of two centre offsets for the bike every frame from its current speed alone. A speed
 * of exactly 1 already counts as moving.
 */
#include "input/ChangeShiftCenter.h"

#include "platform/packages/motorbike/Motorbike.h"

namespace trelm {

void ChangeShiftCenter::declare(Declare<ChangeShiftCenter>& d) {
    d.runtime(&ChangeShiftCenter::bikeScript);
    d.field("defaultCenter", &ChangeShiftCenter::defaultCenter);
    d.field("changeCenter", &ChangeShiftCenter::changeCenter);
}

void ChangeShiftCenter::start() {
    bikeScript = Ref<Motorbike>(gameObject().requireComponent<Motorbike>());
    // Both offsets are set here, replacing values the fields held before start.
    defaultCenter = {0, 0, 0};
    changeCenter = {1, 0, 0};
}

void ChangeShiftCenter::update() {
    bikeScript->shiftCenter = bikeScript->currentSpeed() < kStandingSpeed ? changeCenter : defaultCenter;
}

}
