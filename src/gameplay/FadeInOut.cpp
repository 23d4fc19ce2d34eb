#include "gameplay/FadeInOut.h"

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace trelm {
namespace {

// Shorter than any frame, so the fade-in moves on once a frame by that frame's time.
constexpr double kInStepSeconds = 0.005;
constexpr double kHoldSeconds = 0.55;
// The fade-out takes one frame's time off per step, so it lasts longer at higher frame rates.
constexpr double kOutStepSeconds = 0.06;

}

void FadeInOut::declare(Declare<FadeInOut>& d) {
    d.field("img", &FadeInOut::img);
    d.op("StartFading", &FadeInOut::StartFading);
}

void FadeInOut::start() { img = gameObject().requireComponent<CanvasGroup>(); }

void FadeInOut::StartFading() {
    if (!img) img = gameObject().requireComponent<CanvasGroup>();
    startRoutine(fade());
}

Routine FadeInOut::fade() {
    float i = 0;
    img->setAlpha(0);
    co_await waitSeconds(kInStepSeconds);
    for (;;) {
        i += engine().time().deltaTime();
        if (i > 1) break;  // the step past full leaves the last alpha for the hold
        img->setAlpha(i);
        co_await waitSeconds(kInStepSeconds);
    }
    co_await waitSeconds(kHoldSeconds);
    i = 1;
    img->setAlpha(1);
    co_await waitSeconds(kOutStepSeconds);
    for (;;) {
        i -= engine().time().deltaTime();
        if (i < 0) break;
        img->setAlpha(i);
        co_await waitSeconds(kOutStepSeconds);
    }
    img->setAlpha(0);
}

}
