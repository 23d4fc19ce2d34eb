#pragma once
// `trelm --autoplay`: the bot plays the asked levels from a fresh store, headless as fast as the
// machine goes or in a window at the display's pace with its current goal in a corner, printing one
// line per level. With --repeat it plays them again in the same process and checks that every
// scene load finds the objects, routines, pending calls and voices it found the first time, and
// that the resident memory stays within 1 MiB of the first run's.
#include <iosfwd>

#include "app/Options.h"

namespace trelm {

// 0 every asked level won (and, repeated, nothing grew); 1 a level lost or something grew; 2 the
// options asked for levels the game does not have.
int runAutoplay(const Options& options, RunMode mode, std::ostream& out);

}
