/*
 * Decodes UTF-8 in one pass: the lead byte gives the sequence length and its first bits, and each
 * following byte adds six more. Malformed input yields a replacement character.
 */
#include "platform/render/Utf8.h"

namespace trelm {

std::u32string Utf8::decode(std::string_view text) {
    constexpr char32_t replacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(replacement);
            ++i;
            continue;
        }
        // The sequence runs past the end, so one replacement stands for all the remaining bytes.
        if (i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(replacement);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(replacement);
            // Skipping only the lead lets the byte that broke the sequence be read again: C3 41
            // gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}
