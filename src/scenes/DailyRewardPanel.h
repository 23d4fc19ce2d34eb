#pragma once
// The daily reward panel: the week's seven prizes as day tiles with today's lit, a claim button,
// the line that says what was won, and a close button.
#include "platform/core/Scene.h"

namespace trelm {

// Builds the panel over all of `canvas`, hidden; showing the object "DailyRewardPanel" it
// returns opens it on today's state of the week.
GameObject& buildDailyRewardPanel(Scene& scene, GameObject& canvas);

}
