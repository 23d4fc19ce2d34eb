#pragma once
// One language's compiled message catalogue (a gettext .mo file), read whole into memory:
// the English source text of each message maps to its translation, or to its plural forms.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/i18n/PluralRule.h"

namespace trelm {

class Catalogue {
public:
    // Reads a .mo file; false with `error` set (naming the file) when it cannot be read or is not one.
    static bool load(const std::string& path, Catalogue& out, std::string& error);
    // Reads .mo bytes; `name` only labels the errors.
    static bool parse(std::string_view bytes, const std::string& name, Catalogue& out, std::string& error);

    // The translation of `source`, or nullptr when the catalogue has none.
    const std::string* find(std::string_view source) const;
    // The form of the plural text `singular` for `n`, or nullptr when the catalogue has none.
    const std::string* findPlural(std::string_view singular, unsigned long n) const;
    // Number of translated messages.
    std::size_t size() const { return messages_.size(); }
    // Every translation, each plural form on its own (for checking the font against them).
    std::vector<std::string> translations() const;
    const PluralRule& plurals() const { return plurals_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Source text (the singular for a plural one) -> its forms; a plain message has one.
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> messages_;
    PluralRule plurals_;
};

}
