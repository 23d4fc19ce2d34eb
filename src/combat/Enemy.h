#pragma once
// A plain health holder that shows every hit as a floating number over itself and logs it. It
// is never removed: hits after its death log and call Die again.
#include "platform/core/Script.h"

namespace trelm {

class Enemy : public Script<Enemy> {
public:
    static constexpr const char* kTypeName = "Enemy";
    // Declared for every subclass too.
    template <class T>
    static void declareBase(Declare<T>& d) {
        d.field("health", &T::health);
        d.op("TakeDamage", &T::TakeDamage);
        d.op("Die", &T::Die);
    }

    int health = 0;

    virtual void TakeDamage(int amount);
    virtual void Die();

    void start() override;
};

}
