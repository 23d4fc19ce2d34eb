#pragma once
// The state of the level being played, shared by the gameplay scripts. A plain object created on
// first use that lives as long as its engine, so its values survive scene loads; nothing in it
// is saved.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Math.h"
#include "platform/core/PerEngine.h"

namespace trelm {

class Engine;
class Texture;

class TrelmManager {
public:
    // The engine's one instance, made (with every flag lowered and counter 0) on the first call.
    static TrelmManager& Instance(Engine& engine);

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
    // Why the level was lost (see FailReason.h) and the body it was lost with ("bus", "fly",
    // "robot"); both empty while it is not lost, and emptied again at each level's set-up.
    std::string failReason;
    std::string failBody;

    // A flag or counter above under its own name, for readers that look one up by name (the
    // scenario driver's state.FIELD). Listed once, beside the members, in TrelmManager.cpp.
    struct Field {
        std::string_view name;
        std::variant<bool TrelmManager::*, std::int32_t TrelmManager::*> member;
    };
    static std::span<const Field> fields();
    // The field named `name`, or none.
    static const Field* field(std::string_view name);

private:
    TrelmManager() = default;
    static inline PerEngine<std::unique_ptr<TrelmManager>> _Instance;
};

}
