#include "gameplay/FailReason.h"

#include "state/TrelmManager.h"

namespace trelm {
namespace {

std::string_view bodyName(std::string_view body) {
    if (body == "fly") return "flying bus";
    if (body == "robot") return "robot";
    return "bus";
}

}

std::string failReasonText(std::string_view reason, std::string_view body) {
    const std::string yours = "Your " + std::string(bodyName(body));
    if (reason == fail::Time) return "Time is up";
    if (reason == fail::Water) return yours + " fell into the water";
    if (reason == fail::Destroyed) return yours + " was destroyed";
    return {};
}

void noteFailure(Engine& engine, std::string_view reason) {
    TrelmManager& m = TrelmManager::Instance(engine);
    // A death under the pause panel is still a loss (on Resume), so its cause counts too.
    if (m.levelComplete || !m.failReason.empty()) return;
    m.failReason = std::string(reason);
}

}
