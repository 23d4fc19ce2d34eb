/*
 * Each time it is enabled, schedules a call by name that deactivates its own object.
 */
#include "effects/FalseThis.h"

#include "platform/core/GameObject.h"

namespace trelm {
namespace {

constexpr double kShownSeconds = 4;

}

void FalseThis::declare(Declare<FalseThis>& d) { d.op("FalseIt", &FalseThis::FalseIt); }

void FalseThis::onEnable() { invoke("FalseIt", kShownSeconds); }

void FalseThis::FalseIt() { gameObject().setActive(false); }

}
