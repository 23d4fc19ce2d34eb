#include "gameplay/TextReading.h"

#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"

namespace trelm {
namespace {

// Looked up anew for both play and stop, so the sound's object must be active at each of those
// moments or a content error is thrown.
AudioSource& typingSound(Engine& engine) {
    return requireNamed(engine, names::TypingSound).requireComponent<AudioSource>();
}

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t characterBytes(unsigned char lead) {
    // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A stray continuation byte
    // counts as one, so the typing loop still moves forward.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t letterCount(const std::string& s) {
    std::size_t letters = 0;
    for (std::size_t at = 0; at < s.size(); at += characterBytes(static_cast<unsigned char>(s[at]))) ++letters;
    return letters;
}

// Bytes of the first `letters` characters of `s`.
std::size_t prefixBytes(const std::string& s, std::size_t letters) {
    std::size_t at = 0;
    for (; at < s.size() && letters > 0; --letters) at += characterBytes(static_cast<unsigned char>(s[at]));
    return std::min(at, s.size());
}

}

void TextReading::declare(Declare<TextReading>& d) {
    d.field("thisText", &TextReading::thisText);
    d.field("text", &TextReading::text);
    d.field("n", &TextReading::n);
}

void TextReading::start() {
    // Every level's briefing, from the level data; the stored level picks one.
    const GameContent& content = engine().service<ContentService>().content();
    text.clear();
    for (const LevelRow& row : content.levels) text.push_back(row.briefing);
    SettingsStore& store = engine().service<StoreService>().store();
    n = readClamped(store, keys::CurrentLevel, 1, static_cast<int>(content.levels.size()), log()) - 1;
    startRoutine(type());
}

Routine TextReading::type() {
    thisText->setText("");
    const double begun = engine().time().time();
    co_await waitSeconds(kLeadSeconds);
    const std::string& source = text[static_cast<std::size_t>(n)];
    const Translator& translator = engine().service<Translator>();
    typingSound(engine()).play();
    // Letters keep to their own clock (0.07 s each from the start), not to the frames they land
    // in, so the briefing takes the same time at any frame rate; a slow frame shows several. The
    // briefing is looked up each step and counted in letters, so a change of language mid-way
    // carries on typing the new one from the same point.
    int letters = 0;
    for (;;) {
        const std::string briefing(translator.text(source));
        const std::size_t total = letterCount(briefing);
        if (static_cast<std::size_t>(letters) >= total) break;
        co_await waitSeconds(begun + kLeadSeconds + kLetterSeconds * (letters + 1) - engine().time().time());
        const double now = engine().time().time() + kTimeEps;
        while (static_cast<std::size_t>(letters) < total && begun + kLeadSeconds + kLetterSeconds * (letters + 1) <= now)
            ++letters;
        // Shown as typed, already in the language shown: a part of a text has no translation.
        const std::string typed(translator.text(source));
        thisText->setText(typed.substr(0, prefixBytes(typed, static_cast<std::size_t>(letters))));
    }
    typingSound(engine()).stop();
}

}
