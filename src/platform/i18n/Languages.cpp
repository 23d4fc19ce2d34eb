/*
 * Matches system locale names against a fixed table of languages, trying the full name before the
 * bare language. The environment look-up tries the entries of the language list in turn and then
 * falls back on the single locale, which ends at English when nothing matches.
 */
#include "platform/i18n/Languages.h"

#include <array>

namespace trelm::languages {
namespace {

// The first entry is the fallback of the look-ups below, so English must stay first.
constexpr std::array<Language, 7> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"tr", "Türkçe"},
}};

// "pt_BR.UTF-8@euro" -> "pt_BR"
std::string_view stripped(std::string_view locale) {
    return locale.substr(0, locale.find_first_of(".@"));
}

// The spoken language a locale names, or empty when it names none of ours.
std::string_view match(std::string_view locale) {
    const std::string_view name = stripped(locale);
    if (name.empty()) return {};
    // The exact name goes first so that a regional entry can win; "de_AT" has none and goes on to
    // "de".
    if (const Language* l = find(name)) return l->code;
    const std::string_view base = name.substr(0, name.find('_'));
    // Portuguese from anywhere reads the Brazilian catalogue, the only one there is.
    if (base == "pt") return "pt_BR";
    if (const Language* l = find(base)) return l->code;
    return {};
}

}

std::span<const Language> all() { return kLanguages; }

// The comparison is exact, case included, and the pointer leads into the constant table, so it
// stays valid.
const Language* find(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

std::string_view forLocale(std::string_view locale) {
    const std::string_view m = match(locale);
    return m.empty() ? kLanguages[0].code : m;
}

std::string_view forEnvironment(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                                std::string_view lang) {
    const std::string_view locale = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    const std::string_view name = stripped(locale);
    // This comes before the list is read, so "C.UTF-8" gives English even when the list names
    // German.
    if (name.empty() || name == "C" || name == "POSIX") return kLanguages[0].code;
    // With "xx:de_AT:fr", "xx" matches nothing and "de_AT" returns "de". An empty list makes one
    // pass with an empty entry, which matches nothing.
    for (std::size_t from = 0; from <= language.size();) {
        std::size_t to = language.find(':', from);
        if (to == std::string_view::npos) to = language.size();
        if (const std::string_view m = match(language.substr(from, to - from)); !m.empty()) return m;
        from = to + 1;
    }
    return forLocale(locale);
}

}
