#pragma once
// A diagnostic: logs "Yess Enemy" whenever its object touches an enemy.
#include "platform/core/Script.h"

namespace trelm {

class BulletHit : public Script<BulletHit> {
public:
    static constexpr const char* kTypeName = "BulletHit";

    void onCollisionEnter(const Collision& collision) override;
};

}
