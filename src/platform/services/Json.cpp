/*
 * Turns arbitrary bytes into one quoted JSON string, walking the input once. ASCII is escaped or
 * copied byte by byte; anything higher must first pass utf8Length, which says how many bytes to
 * copy or that the byte at hand is malformed.
 */
#include "platform/services/Json.h"

#include <cstdint>

namespace trelm {
namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when the bytes there are not
// one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    // char may be signed, and then bytes from 0x80 up would compare as negative.
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t b = at(i);
    std::size_t n = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        // The second byte's range does the finer checks: E0 80 80 would be overlong, ED A0 80 a
        // surrogate, and F4 90 80 80 lies past U+10FFFF.
        if (b == 0xE0) lo = 0xA0;
        if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must precede the reads below, which would otherwise run past the end of a sequence cut
    // short.
    if (i + n > s.size()) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    return n;
}

}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
        // continue goes on with the for loop, while break in the default case falls through to the
        // checks below.
        case '"': out += "\\\""; ++i; continue;
        case '\\': out += "\\\\"; ++i; continue;
        case '\n': out += "\\n"; ++i; continue;
        case '\r': out += "\\r"; ++i; continue;
        case '\t': out += "\\t"; ++i; continue;
        case '\b': out += "\\b"; ++i; continue;
        case '\f': out += "\\f"; ++i; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
            ++i;
            continue;
        }
        const std::size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            // Skips just the one bad byte, so in E2 41 the 'A' after the broken start is kept.
            ++i;
            continue;
        }
        const std::string_view seq = text.substr(i, n);
        if (seq == "\xE2\x80\xA8") out += "\\u2028";
        else if (seq == "\xE2\x80\xA9") out += "\\u2029";
        else out += seq;
        i += n;
    }
    out += '"';
}

}
