#pragma once
// Enemy jets: swept wings, tail fins, a canopy; about 10 m wingspan, standing on short gear.
#include "scenes/models/Model.h"

namespace trelm {

enum class JetVariant { Fighter, Interceptor };

// Parts Body, Wings, Tail, Glass, Intakes, Missiles, Gear, Stickers, Lights.
class JetModels {
public:
    // Returns the enemy jet: the fighter has swept wings and one fin, the interceptor a delta and twin fins.
    static Model enemyJet(JetVariant variant);
    // Returns the variant's short name.
    static const char* variantName(JetVariant variant);
};

}
