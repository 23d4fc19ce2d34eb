#pragma once
// The state of the level being played, shared by the gameplay scripts. A plain object created on
// first use that lives until the process ends, so its values survive scene loads; nothing in it
// is saved.
#include <cstdint>

#include "platform/core/Math.h"

namespace trelm {

class Texture;

class TrelmManager {
public:
    // The one instance, made (with every flag lowered and counter 0) on the first call.
    static TrelmManager& Instance();

    bool levelComplete = false;
    bool pause = false;
    bool gameOver = false;
    bool fromTyre = false;
    bool fromPaint = false;
    bool fromTyreRot = false;
    bool fromPaintRot = false;
    bool isFly = false;
    bool cursorLock = false;
    std::int32_t enemyKilled = 0;
    std::int32_t totalEnemy = 0;
    Color stickerMainColor{0, 0, 0, 0};
    Color bodyMainColor{0, 0, 0, 0};
    const Texture* tyreTexture = nullptr;  // not owned

private:
    TrelmManager() = default;
    static TrelmManager* _Instance;
};

}
