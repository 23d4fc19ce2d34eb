#include "menus/LoadingDots.h"

#include "platform/core/GameObject.h"

namespace trelm {
namespace {

constexpr double kStepSeconds = 0.3;

}

void LoadingDots::declare(Declare<LoadingDots>& d) {
    d.field("counter", &LoadingDots::counter);
    d.op("Load", &LoadingDots::Load);
}

void LoadingDots::start() {
    counter = 1;
    Load();
}

void LoadingDots::Load() {
    GameObject& dots = gameObject();
    if (counter == 3) {
        dots.child(1).setActive(false);
        dots.child(2).setActive(false);
        counter = 0;
    }
    // A missing dot is a content error that ends the step before the next is scheduled, so it
    // is logged once rather than three times a second.
    dots.child(static_cast<std::size_t>(counter)).setActive(true);
    ++counter;
    invoke("Load", kStepSeconds);
}

}
