/*
 * Runs a particle emitter step by step. play arms the emission and the burst, but particles appear
 * only in simulate, which ages and removes the old ones before emit adds new ones. stop ends
 * emission alone, while disabling also clears the live particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {

void ParticleSystem::play() {
    emitting_ = true;
    playedFor_ = 0;
    pendingBurst_ = burst;
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::onEnable() {
    engine().service<Renderer>().enlist(this);
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    engine().service<Renderer>().delist(this);
    particles_.clear();
    emitting_ = false;
}

void ParticleSystem::emit(int count, Random& random) {
    const Transform& t = gameObject().transform();
    // In local space particles start around zero without the object's rotation.
    const Vec3 origin = worldSpace ? t.position() : Vec3(0.0f);
    const Quat rot = worldSpace ? t.rotation() : Quat(1, 0, 0, 0);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone around forward.
        const float yaw = random.range(-coneAngle, coneAngle);
        const float pitch = random.range(-coneAngle, coneAngle);
        const Vec3 dir = rot * (quatFromEuler({pitch, yaw, 0}) * Vec3(0, 0, 1));
        const Vec3 jitter(random.range(-boxExtent.x, boxExtent.x), random.range(-boxExtent.y, boxExtent.y),
                          random.range(-boxExtent.z, boxExtent.z));
        particles_.push_back({origin + rot * jitter, dir * speed, 0.0f, lifetime});
    }
}

void ParticleSystem::simulate(float dt, Random& random, float amount) {
    for (auto& p : particles_) {
        // Velocity is updated first, so the position already moves with this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    if (pendingBurst_ > 0) {
        emit(static_cast<int>(std::lround(static_cast<float>(pendingBurst_) * amount)), random);
        pendingBurst_ = 0;
    }
    // The fraction left over is carried to the next step, or low rates would never emit. At 20 per
    // second and steps of 0.016 s each adds 0.32; the fourth reaches 1.28, emits one and keeps
    // 0.28.
    emitCarry_ += emissionRate * amount * dt;
    const int n = static_cast<int>(std::floor(emitCarry_));
    emitCarry_ -= static_cast<float>(n);
    emit(n, random);
    playedFor_ += dt;
    if (!looping && playedFor_ >= duration) emitting_ = false;
}

}
