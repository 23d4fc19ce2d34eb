#include "gameplay/TextReading.h"

#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/LevelTables.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/i18n/Translator.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

AudioSource& typingSound(Engine& engine) {
    return requireNamed(engine, names::TypingSound).requireComponent<AudioSource>();
}

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t characterBytes(unsigned char lead) {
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

TextReading::TextReading()
    : text{
          N_("City attacked, Kill enemies to safe the city."),
          N_("Enemy started a war against us, Fight against enemy cars and airforce."),
          N_("Advance weapons in your flying Bus can kill enemies to pass the level."),
          N_("Both fighter and simple jets can harm the city, kill minimum all of them."),
          N_("Danger zone in the city, enemies must be destroy in this level."),
          N_("Jets, cars and robots are in same squad to destroy your city, kill them all."),
          N_("Danger level is high, focus on killing of enemies and pass the level."),
          N_("Your enemies are planning to capture you through difficult zone, find them from map and kill them."),
          N_("Chaos level in the city is expanding, kill enemies and show your power."),
          N_("Killing your enemies is not so easy in the final war, Kill powerful enemies and be the hero of your city."),
      } {}

void TextReading::declare(Declare<TextReading>& d) {
    d.field("thisText", &TextReading::thisText);
    d.field("text", &TextReading::text);
    d.field("n", &TextReading::n);
}

void TextReading::start() {
    n = static_cast<int>(levels::indexInSet(engine().service<StoreService>().store().getInt(keys::CurrentLevel)));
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
