/*
 * Turns a compiled message catalogue into a table from source text to translated forms, and
 * answers look-ups from it. Loading checks the file's size, reads it whole and hands the bytes to
 * the parser, which checks the header and each entry's bounds before using the text. The parser
 * fills a catalogue of its own and moves it to the caller's only at the end, so a failed load
 * leaves the caller's as it was. Plural look-ups run the rule from the catalogue's own header, or
 * the default rule when it gives none.
 */
#include "platform/i18n/Catalogue.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace trelm {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::size_t kMaxBytes = 64u << 20;  // far above any real catalogue; refuses a runaway file

// Empty parts are kept, so even empty input gives one string and front() may be taken of any
// result. "a", NUL, "b" gives "a" and "b".
std::vector<std::string> splitNul(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = s.find('\0', from)) != std::string_view::npos; from = at + 1)
        parts.emplace_back(s.substr(from, at - from));
    parts.emplace_back(s.substr(from));
    return parts;
}

}

bool Catalogue::load(const std::string& path, Catalogue& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the catalogue " + path;
        return false;
    }
    std::string bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxBytes) {
        error = "the catalogue " + path + " is not a readable file of sensible size";
        return false;
    }
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return parse(bytes, path, out, error);
}

bool Catalogue::parse(std::string_view bytes, const std::string& name, Catalogue& out, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = name + ": " + why;
        return false;
    };
    if (bytes.size() < 28) return bad("too short to be a message catalogue");
    auto raw = [&](std::size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    // The writer's byte order shows in the magic number.
    const bool swapped = raw(0) != kMagic;
    // Bytes 95 04 12 de read as 0xde120495 in raw() and come back as 0x950412de here. Any other
    // wrong start is swapped too, and the magic test below refuses it.
    auto word = [&](std::size_t at) {
        const std::uint32_t v = raw(at);
        return swapped ? (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24) : v;
    };
    if (word(0) != kMagic) return bad("not a message catalogue (wrong magic number)");
    if ((word(4) >> 16) != 0) return bad("catalogue format revision not supported");
    const std::size_t count = word(8), originals = word(12), translations = word(16);
    // Each table takes 8 bytes a message, so the first test keeps both within the file's size and
    // the subtractions from wrapping. In 160 bytes, count may be 10 and each table may start at 80
    // at the latest.
    if (count > bytes.size() / 16 || originals > bytes.size() - count * 8 || translations > bytes.size() - count * 8)
        return bad("its tables run past the end of the file");
    auto string = [&](std::size_t table, std::size_t i, std::string_view& s) {
        const std::size_t length = word(table + i * 8), at = word(table + i * 8 + 4);
        // The offset is tested first so that the subtraction cannot wrap. In 100 bytes, a text at
        // 90 may be 9 long, which leaves one byte after it.
        if (at > bytes.size() || length >= bytes.size() - at) return false;  // the NUL after it must be there too
        s = bytes.substr(at, length);
        return true;
    };
    Catalogue c;
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view source, translation;
        if (!string(originals, i, source) || !string(translations, i, translation))
            return bad("message " + std::to_string(i) + " lies outside the file");
        if (source.empty()) {
            // The header: only its plural rule matters here.
            const std::size_t at = translation.find("Plural-Forms:");
            if (at != std::string_view::npos) {
                std::string_view line = translation.substr(at + 13);
                line = line.substr(0, line.find('\n'));
                std::string why;
                if (!PluralRule::parse(line, c.plurals_, why)) return bad(why);
            }
            continue;
        }
        if (source.find('\x04') != std::string_view::npos) continue;  // texts with a context: none here
        std::vector<std::string> forms = splitNul(translation);
        // A plural source is the singular, a NUL and the plural; look-ups give only the singular,
        // so only that becomes the key.
        std::string key(source.substr(0, source.find('\0')));
        bool empty = true;
        for (const std::string& f : forms) empty = empty && f.empty();
        // A message with no form filled in counts as untranslated and is left out of size(). One
        // with some forms filled stays, which is why the look-ups test the single form again.
        if (!empty) c.messages_[std::move(key)] = std::move(forms);
    }
    out = std::move(c);
    return true;
}

const std::string* Catalogue::find(std::string_view source) const {
    const auto it = messages_.find(source);
    if (it == messages_.end() || it->second.front().empty()) return nullptr;
    return &it->second.front();
}

const std::string* Catalogue::findPlural(std::string_view singular, unsigned long n) const {
    const auto it = messages_.find(singular);
    if (it == messages_.end()) return nullptr;
    // The rule's form count and this message's number of forms come from different parts of the
    // file, so the index is checked against the message too.
    const std::size_t form = static_cast<std::size_t>(plurals_.formFor(n));
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}

std::vector<std::string> Catalogue::translations() const {
    std::vector<std::string> all;
    for (const auto& [source, forms] : messages_)
        for (const std::string& f : forms) all.push_back(f);
    return all;
}

}
