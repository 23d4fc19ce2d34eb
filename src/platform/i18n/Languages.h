#pragma once
// The languages the game speaks, and how a system locale picks one of them.
#include <span>
#include <string>
#include <string_view>

namespace trelm {

struct Language {
    std::string_view code;    // catalogue name: "de", "pt_BR"; English, the source, has none
    std::string_view native;  // the language's name in itself, as the settings panel shows it
};

namespace languages {

// English first (the source texts), then the translations.
std::span<const Language> all();
// The entry with `code`, or nullptr.
const Language* find(std::string_view code);
// The language a locale name asks for ("pt_BR.UTF-8", "de_AT@euro", "C"): its exact code, else
// its language alone, else English.
std::string_view forLocale(std::string_view locale);
// The language of a process environment, in the order gettext reads it: LANGUAGE (a ':' list,
// first spoken entry wins) unless the locale is unset, C or POSIX, then LC_ALL, LC_MESSAGES, LANG.
// Each argument is the variable's value, or empty.
std::string_view forEnvironment(std::string_view language, std::string_view lcAll, std::string_view lcMessages,
                                std::string_view lang);

}
}
