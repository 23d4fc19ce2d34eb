#include "effects/ParticlesOnOff.h"

#include "platform/core/GameObject.h"
#include "platform/packages/carphysics/CarController.h"

namespace trelm {

void ParticlesOnOff::start() {
    p = Ref<GameObject>(gameObject().requireChild(kParticles));
}

void ParticlesOnOff::update() {
    // Looked up every frame: the vehicle may be rigged after this script starts.
    const CarController& car = gameObject().requireComponent<CarController>();
    p->setActive(car.currentSpeedKmh() > kMovingKmh);
}

}
