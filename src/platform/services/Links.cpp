#include "platform/services/Links.h"

#include "platform/core/Engine.h"

namespace trelm {

Links::Links(Engine& engine) : engine_(engine) {}

bool Links::open(std::string_view url) {
    // Only web addresses leave the game: no file:, no custom schemes, nothing a shell could read.
    constexpr std::string_view kScheme = "https://";
    if (url.substr(0, kScheme.size()) != kScheme || url.size() == kScheme.size()) {
        engine_.log().warning("refused to open '" + std::string(url) + "': only https addresses are opened");
        return false;
    }
    opened_.emplace_back(url);
    return opener_ ? opener_(opened_.back()) : true;
}

}
