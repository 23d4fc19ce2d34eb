#pragma once
// The engine's language (engine.service<Translator>()): the catalogue of the chosen language and
// the look-ups the UI text element, the immediate text drawing and the scripts make. Each engine
// has its own, and nothing touches the process's C locale, so engines in one test never meet.
// English is the source: with it, or with a text a catalogue lacks, the English text shows.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/Catalogue.h"
#include "platform/i18n/Format.h"
#include "platform/i18n/Languages.h"
#include "platform/i18n/Marker.h"

// Marks a singular and plural pair for the extraction; it expands to both, for Translator::plural.
#define NP_(singular, plural) singular, plural

namespace trelm {

class Engine;

class Translator {
public:
    // The catalogues' name: FOLDER/LANG/LC_MESSAGES/trelm.mo.
    static constexpr const char* kDomain = "trelm";

    explicit Translator(Engine&) {}
    Translator() = default;

    // Where the compiled catalogues live; changing it drops the ones already read.
    void setFolder(std::string folder);
    const std::string& folder() const { return folder_; }
    // Switches to `code` ("de", "pt_BR", "en") at once: every text shown from the next frame on
    // speaks it. False, with `error` set and the language unchanged, for an unknown code or a
    // catalogue that cannot be read.
    bool setLanguage(std::string_view code, std::string& error);
    // The language the system's locale asks for, which a player who chose none gets.
    void setSystemLanguage(std::string_view code) {
        const Language* l = languages::find(code);
        system_ = l ? l->code : languages::all().front().code;
    }
    std::string_view systemLanguage() const { return system_; }
    // Code of the language shown.
    const std::string& language() const { return language_; }
    // Goes up on every change of language, so a script can tell its built texts are stale.
    int version() const { return version_; }

    // The translation of `source`, or `source` itself. Valid until the language changes.
    std::string_view text(std::string_view source) const;
    // The form of a plural text for `n` in the language shown (English: `singular` for 1).
    std::string_view plural(std::string_view singular, std::string_view pluralText, long long n) const;
    // text(pattern) filled with `args` (see formatText).
    std::string format(std::string_view pattern, const std::vector<FormatArg>& args) const;
    // plural(...) for `n`, filled with `args`.
    std::string formatPlural(std::string_view singular, std::string_view pluralText, long long n,
                             const std::vector<FormatArg>& args) const;

    // The catalogue of `code`, read on first use; nullptr with `error` set when it cannot be read.
    const Catalogue* catalogue(std::string_view code, std::string& error);

private:
    std::string folder_;
    std::string language_ = "en";
    std::string_view system_ = "en";
    int version_ = 0;
    const Catalogue* current_ = nullptr;
    std::map<std::string, Catalogue, std::less<>> loaded_;
};

}
