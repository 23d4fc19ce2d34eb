#pragma once
// Particles for fire, explosions, rain and exhaust: emitted at the object into a cone, moving,
// shrinking or growing and changing colour over their life; simulated on scaled time.
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Script.h"
#include "platform/render/Texture.h"

namespace trelm {

class ParticleSystem : public ComponentType<ParticleSystem, Component> {
public:
    static constexpr const char* kTypeName = "ParticleSystem";
    // The settings; the particles in flight and the emission state start fresh in a copy.
    static void declare(Declare<ParticleSystem>& d) {
        d.field("emissionRate", &ParticleSystem::emissionRate);
        d.field("burst", &ParticleSystem::burst);
        d.field("lifetime", &ParticleSystem::lifetime);
        d.field("speed", &ParticleSystem::speed);
        d.field("coneAngle", &ParticleSystem::coneAngle);
        d.field("boxExtent", &ParticleSystem::boxExtent);
        d.field("startSize", &ParticleSystem::startSize);
        d.field("endSize", &ParticleSystem::endSize);
        d.field("startColor", &ParticleSystem::startColor);
        d.field("endColor", &ParticleSystem::endColor);
        d.field("gravity", &ParticleSystem::gravity);
        d.field("looping", &ParticleSystem::looping);
        d.field("duration", &ParticleSystem::duration);
        d.field("playOnAwake", &ParticleSystem::playOnAwake);
        d.field("worldSpace", &ParticleSystem::worldSpace);
        d.field("additive", &ParticleSystem::additive);
        d.field("maxParticles", &ParticleSystem::maxParticles);
        d.value("texture", &ParticleSystem::texture);
    }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };

    float emissionRate = 20.0f;  // particles per second while playing
    int burst = 0;               // particles emitted at once when play starts
    float lifetime = 1.0f;
    float speed = 2.0f;
    float coneAngle = 25.0f;     // degrees around the object's forward
    Vec3 boxExtent{0.0f};        // emit from a box around the object (rain) instead of a point
    float startSize = 0.5f;
    float endSize = 0.5f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec3 gravity{0.0f};
    bool looping = true;
    float duration = 1.0f;       // seconds of emission when not looping
    bool playOnAwake = true;
    bool worldSpace = true;
    bool additive = false;
    int maxParticles = 500;
    TexturePtr texture;

    // Starts emitting (and fires the burst).
    void play();
    // Stops emitting; live particles finish their life.
    void stop();
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the particles on by `dt` scaled seconds and emits new ones, `amount` times as many as
    // the rates and bursts say (the quality setting's particle amount).
    void simulate(float dt, Random& random, float amount = 1.0f);

    void onEnable() override;
    void onDisable() override;

private:
    void emit(int count, Random& random);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emitCarry_ = 0;
    float playedFor_ = 0;
    int pendingBurst_ = 0;
};

}
