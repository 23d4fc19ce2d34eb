/*
 * Shows the game's English texts in the chosen language: setLanguage picks a catalogue and points
 * current_ at it, text and plural look their texts up there, and the format methods fill in the
 * result. Catalogues are read on first use into loaded_, which owns them. While current_ is null,
 * the source texts are shown.
 */
#include "platform/i18n/Translator.h"

namespace trelm {

void Translator::setFolder(std::string folder) {
    folder_ = std::move(folder);
    // current_ points into loaded_, so emptying the map and resetting the pointer belong together.
    loaded_.clear();
    current_ = nullptr;
    if (language_ != "en") {
        std::string error;
        current_ = catalogue(language_, error);
    }
    ++version_;
}

const Catalogue* Translator::catalogue(std::string_view code, std::string& error) {
    if (const auto it = loaded_.find(code); it != loaded_.end()) return &it->second;
    if (folder_.empty()) {
        error = "no folder of catalogues is set";
        return nullptr;
    }
    // Only a successful read is stored, so a failed one is tried again at the next call.
    Catalogue c;
    const std::string path = folder_ + "/" + std::string(code) + "/LC_MESSAGES/" + kDomain + ".mo";
    if (!Catalogue::load(path, c, error)) return nullptr;
    return &loaded_.emplace(std::string(code), std::move(c)).first->second;
}

bool Translator::setLanguage(std::string_view code, std::string& error) {
    const Language* l = languages::find(code);
    if (!l) {
        error = "no language \"" + std::string(code) + "\" (the game speaks";
        for (const Language& known : languages::all()) error += " " + std::string(known.code);
        error += ")";
        return false;
    }
    // No member changes until the catalogue is read, so a failure keeps the old language showing.
    const Catalogue* c = nullptr;
    if (l->code != languages::all().front().code) {
        c = catalogue(l->code, error);
        if (!c) return false;
    }
    if (language_ != l->code) ++version_;
    language_ = std::string(l->code);
    current_ = c;
    return true;
}

std::string_view Translator::text(std::string_view source) const {
    if (!current_ || source.empty()) return source;
    const std::string* t = current_->find(source);
    return t ? std::string_view(*t) : source;
}

std::string_view Translator::plural(std::string_view singular, std::string_view pluralText, long long n) const {
    // The sign is dropped, so -1 picks the same form as 1.
    const unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    if (current_)
        if (const std::string* t = current_->findPlural(singular, count)) return *t;
    return count == 1 ? singular : pluralText;
}

std::string Translator::format(std::string_view pattern, const std::vector<FormatArg>& args) const {
    return formatText(text(pattern), args);
}

// n only chooses the form; a number to be shown must also be in args.
std::string Translator::formatPlural(std::string_view singular, std::string_view pluralText, long long n,
                                     const std::vector<FormatArg>& args) const {
    return formatText(plural(singular, pluralText, n), args);
}

}
