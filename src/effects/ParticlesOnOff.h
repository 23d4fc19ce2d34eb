#pragma once
// On a vehicle: its "Particles" child (dust, exhaust) shows while the vehicle moves faster than
// half a kilometre an hour and hides when it is slower or standing.
#include "platform/core/Script.h"

namespace trelm {

class ParticlesOnOff : public Script<ParticlesOnOff> {
public:
    static constexpr const char* kTypeName = "ParticlesOnOff";
    static void declare(Declare<ParticlesOnOff>& d) { d.runtime(&ParticlesOnOff::p); }
    static constexpr float kMovingKmh = 0.5f;
    static constexpr const char* kParticles = "Particles";

    void start() override;
    void update() override;

private:
    Ref<GameObject> p;
};

}
