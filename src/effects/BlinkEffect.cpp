/*
 * Two operations each set the mesh's visibility and schedule the other, which keeps the blink
 * going without an update.
 */
#include "effects/BlinkEffect.h"

#include "platform/render/MeshRenderer.h"

namespace trelm {

// The names given here must match the strings passed to invoke.
void BlinkEffect::declare(Declare<BlinkEffect>& d) {
    d.op("MeshOn", &BlinkEffect::MeshOn);
    d.op("MeshOff", &BlinkEffect::MeshOff);
}

void BlinkEffect::start() { MeshOn(); }

void BlinkEffect::MeshOn() {
    gameObject().requireComponent<MeshRenderer>().setEnabled(true);
    invoke("MeshOff", kHalfPeriodSeconds);
}

void BlinkEffect::MeshOff() {
    gameObject().requireComponent<MeshRenderer>().setEnabled(false);
    invoke("MeshOn", kHalfPeriodSeconds);
}

}
