/*
 * Checks an address, records it and passes it to the installed opener. open relies on acceptable
 * for every rule; a refusal is logged through printable, since the rejected text may hold any
 * bytes. Only accepted addresses reach the record and the opener.
 */
#include "platform/services/Links.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace trelm {
namespace {

// The address as a log line may show it: control bytes and the like as \xNN, and cut short.
std::string printable(std::string_view url) {
    std::string out;
    // The limit counts input bytes, so the escaped text can be up to four times as long.
    for (const char ch : url.substr(0, 200)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else {
            char buf[8];
            // Escaping a newline as \x0a keeps the address from starting a log line of its own.
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

}

Links::Links(Engine& engine) : engine_(engine) {}

bool Links::acceptable(std::string_view url, std::string& why) {
    constexpr std::string_view kScheme = "https://";
    if (url.substr(0, kScheme.size()) != kScheme) {
        why = "only https addresses are opened";
        return false;
    }
    if (url.size() > kMaxLength) {
        why = "the address is longer than " + std::to_string(kMaxLength) + " characters";
        return false;
    }
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Openers hand the address on as it is; blanks, quotes and brackets have no place in one.
        if (c <= 0x20 || c >= 0x7F || ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '`') {
            why = "the address holds a character an address may not";
            return false;
        }
    }
    const std::string_view rest = url.substr(kScheme.size());
    // The host ends at the first slash, question mark or hash; with none of them, npos makes it
    // the whole rest. An '@' later in the path is therefore allowed.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string_view::npos) {
        why = host.empty() ? "the address names no host" : "the address carries a user name";
        return false;
    }
    return true;
}

bool Links::open(std::string_view url) {
    std::string why;
    if (!acceptable(url, why)) {
        engine_.log().warning("refused to open '" + printable(url) + "': " + why);
        return false;
    }
    // Recorded before the opener runs, so an address stays listed even when the opener returns
    // false.
    opened_.emplace_back(url);
    return opener_ ? opener_(opened_.back()) : true;
}

}
