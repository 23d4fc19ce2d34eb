#include "gameplay/TextReading.h"

#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"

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
    const std::string briefing = text[static_cast<std::size_t>(n)];
    typingSound(engine()).play();
    // Letters keep to their own clock (0.07 s each from the start), not to the frames they land
    // in, so the briefing takes the same time at any frame rate; a slow frame shows several.
    std::size_t shown = 0;
    int letters = 0;
    while (shown < briefing.size()) {
        co_await waitSeconds(begun + kLeadSeconds + kLetterSeconds * (letters + 1) - engine().time().time());
        const double now = engine().time().time() + kTimeEps;
        while (shown < briefing.size() && begun + kLeadSeconds + kLetterSeconds * (letters + 1) <= now) {
            shown += characterBytes(static_cast<unsigned char>(briefing[shown]));
            ++letters;
        }
        thisText->setText(briefing.substr(0, shown));
    }
    typingSound(engine()).stop();
}

}
