#pragma once
// A character on the physics test world: a capsule 1.8 m tall, 0.4 m in radius, on a Rigidbody
// with a motor (driven from code unless told otherwise) and a health.
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMotor.h"
#include "support/World.h"

namespace trelm::test {

class CharacterFixture : public World {
protected:
    static constexpr float kHeight = 1.8f;
    static constexpr float kRadius = 0.4f;

    // A character whose feet are at `feet`.
    GameObject& character(Vec3 feet, const std::string& name = "Robot") {
        GameObject& o = object(name, feet + Vec3(0.0f, kHeight * 0.5f, 0.0f));
        auto& capsule = o.addComponent<CapsuleCollider>();
        capsule.setHeight(kHeight);
        capsule.setRadius(kRadius);
        o.addComponent<Rigidbody>().setMass(80.0f);
        o.addComponent<CharacterMotor>().readsInput = false;
        o.addComponent<CharacterHealth>();
        return o;
    }
    static CharacterMotor& motor(GameObject& o) { return o.requireComponent<CharacterMotor>(); }
    static CharacterHealth& health(GameObject& o) { return o.requireComponent<CharacterHealth>(); }
    static float feet(const GameObject& o) { return o.transform().position().y - kHeight * 0.5f; }
    static Vec3 flat(Vec3 v) { return Vec3(v.x, 0.0f, v.z); }

    // A static box from `min` to `max`.
    GameObject& block(const std::string& name, Vec3 min, Vec3 max) {
        GameObject& b = object(name, (min + max) * 0.5f);
        b.addComponent<BoxCollider>().setSize(max - min);
        return b;
    }
    // Steps frames of 1/50 s for `seconds`.
    void run(float seconds) { steps(static_cast<int>(std::lround(seconds / kStep))); }
};

}
