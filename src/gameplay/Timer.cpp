/*
 * Runs the level clock and its closing alarm. Each update shows the time left, subtracts the
 * frame's delta, and then tests the new value for the end and for the alert. Running out records
 * the reason and sets the shared gameOver flag before the death is reported to LevelEvents. The
 * alarm is a pair of methods that schedule each other until that flag is seen.
 */
#include "gameplay/Timer.h"

#include "gameplay/FailReason.h"

#include <cmath>

#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/TrelmPlay.h"
#include "platform/i18n/Marker.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "state/LevelEvents.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr float kAlertSeconds = 10;
constexpr double kBlinkSeconds = 0.5;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::string wholeMinutes(float t) { return std::to_string(static_cast<int>(t) / 60); }
// Halves round away from zero: 64.5 leaves 4.5 and gives "5".
std::string roundedSeconds(float t) { return std::to_string(std::lround(std::fmod(t, 60.0f))); }

AudioSource& alert(Engine& engine) {
    return requireNamed(engine, names::TimeAlert).requireComponent<AudioSource>();
}

}

void Timer::declare(Declare<Timer>& d) {
    d.field("timerText", &Timer::timerText);
    d.field("time", &Timer::time);
    d.field("once", &Timer::once);
    d.field("minutes", &Timer::minutes);
    d.field("seconds", &Timer::seconds);
    // These strings are the names invoke uses below, so a rename has to change both places or the
    // blinking stops.
    d.op("Indicate", &Timer::Indicate);
    d.op("White", &Timer::White);
}

std::string Timer::display(float t) { return wholeMinutes(t) + ":" + roundedSeconds(t); }

void Timer::start() { once = false; }

void Timer::update() {
    // With no level there is nothing to time (and no error to repeat every frame); a paused or
    // decided level's clock stands still.
    LevelEvents& level = engine().service<LevelEvents>();
    if (!level.underWay()) return;
    minutes = wholeMinutes(time);
    seconds = roundedSeconds(time);
    // Translators: the level's time left, minutes and seconds ("3:19").
    timerText->setFormat(N_("%1$s:%2$s"), {minutes, seconds});
    // Subtracted after the text is set, so the first frame shows the full limit.
    time -= engine().time().deltaTime();
    if (time <= 0) {
        noteFailure(engine(), fail::Time);
        TrelmManager::Instance(engine()).gameOver = true;
        level.playerDied({DeathCause::OutOfTime, level.player(), nullptr});
    }
    // The latch keeps later frames from starting a second blink chain; a limit of ten seconds or
    // less sets it off in the first running update.
    if (time <= kAlertSeconds && !once) {
        once = true;
        Indicate();
        alert(engine()).play();
    }
}

bool Timer::keepBlinking() {
    if (!TrelmManager::Instance(engine()).gameOver) return true;
    alert(engine()).stop();
    return false;
}

void Timer::Indicate() {
    timerText->setColor(kRed);
    // The colour is set before the check, so the text stays in the colour of whichever call finds
    // the level lost.
    if (keepBlinking()) invoke("White", kBlinkSeconds);
}

void Timer::White() {
    timerText->setColor(kWhite);
    if (keepBlinking()) invoke("Indicate", kBlinkSeconds);
}

}
