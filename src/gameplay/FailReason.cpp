#include "gameplay/FailReason.h"

#include "platform/i18n/Marker.h"
#include "state/TrelmManager.h"

namespace trelm {
// Whole sentences, one per body, so each language words them as it reads best.
std::string failReasonText(std::string_view reason, std::string_view body) {
    const int which = body == "fly" ? 1 : body == "robot" ? 2 : 0;
    if (reason == fail::Time) return N_("Time is up");
    if (reason == fail::Water) {
        const char* texts[] = {N_("Your bus fell into the water"), N_("Your flying bus fell into the water"),
                               N_("Your robot fell into the water")};
        return texts[which];
    }
    if (reason == fail::Destroyed) {
        const char* texts[] = {N_("Your bus was destroyed"), N_("Your flying bus was destroyed"),
                               N_("Your robot was destroyed")};
        return texts[which];
    }
    return {};
}

void noteFailure(Engine& engine, std::string_view reason) {
    TrelmManager& m = TrelmManager::Instance(engine);
    // A death under the pause panel is still a loss (on Resume), so its cause counts too.
    if (m.levelComplete || !m.failReason.empty()) return;
    m.failReason = std::string(reason);
}

}
