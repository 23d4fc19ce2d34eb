#pragma once
// The game's own levels and enemies (the data/ folder of the source tree), for tests and
// benchmarks that build levels or menus without the program, which would read them at start-up.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "state/ContentFile.h"
#include "state/ContentService.h"

namespace trelm::test {

inline std::filesystem::path sourceDataFolder() { return TRELM_SOURCE_DATA_DIR; }

// Read once per program; the places and models are checked by the program's own load.
inline std::shared_ptr<const GameContent> sourceContent() {
    static const std::shared_ptr<const GameContent> content =
        std::make_shared<const GameContent>(readContent(sourceDataFolder(), ContentRules{}));
    return content;
}

inline void useSourceContent(Engine& engine) { engine.service<ContentService>().set(sourceContent()); }

}
