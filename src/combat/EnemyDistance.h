#pragma once
// Arms an enemy's launcher only while the player's current body is within 50 m of it.
//
// The scene puts it on an enemy vehicle whose launcher (the weapons kit's WeaponLauncher) sits on
// it or on an active child.
#include "platform/core/Script.h"

namespace trelm {

class WeaponLauncher;

class EnemyDistance : public Script<EnemyDistance> {
public:
    static constexpr const char* kTypeName = "EnemyDistance";
    static void declare(Declare<EnemyDistance>& d);

    static constexpr float kArmedWithinMetres = 50;

    void start() override;
    void update() override;

private:
    float dist = 0;  // the last distance measured; kept while there is no player
    Ref<WeaponLauncher> wp;
};

}
